/*
 * Builds the channel window as a header line over a grid of twenty rows, and empties that grid on
 * request. Each of the seven columns is a control array that gains one control per pass of the row
 * loop, so one row number reaches the controls of a whole line across the columns. The Close
 * button only hides the window, so the rows keep their contents for the next showing.
 */
#include "devices/KelvoTestChannels.h"

#include "core/kelvo_test_code.h"
#include "platform/forms/controls.h"
#include "platform/forms/system_colors.h"

namespace kelvo {

namespace {

constexpr int rowHeight = 288;

// Row i of the columns sits this far from the top (twips).
constexpr int rowTop(std::size_t row) {
  // Row 0 starts at 600, below the header labels, which end at 240 + 252 = 492. Row 19 starts at
  // 600 + 360 * 19 = 7440 and ends at 7728, above the button at 7920.
  return 600 + 360 * static_cast<int>(row);
}

}  // namespace

KelvoTestChannels::KelvoTestChannels() : forms::Form(loadedForms(), "KelvoTestChannels") {}

void KelvoTestChannels::createControls(QWidget* window) {
  setCaption("Kelvo-Channels");
  setClientSizeTwips(7476, 8436);
  setBackColor(forms::buttonHighlightColor());

  Label1 = forms::label(window, "Label1", "Channel", 120, 240, 660, 252);
  Label2 = forms::label(window, "Label2", "MaxVal", 840, 240, 600, 252);
  Label3 = forms::label(window, "Label3", "MinVal", 1500, 240, 600, 252);
  Label4 = forms::label(window, "Label4", "NoFade", 2160, 240, 600, 252);
  Label5 = forms::label(window, "Label5", "Name", 2820, 240, 1860, 252);
  Label6 = forms::label(window, "Label6", "Action", 4740, 240, 1500, 252);
  Label7 = forms::label(window, "Label7", "Dimmer", 6360, 240, 996, 252);

  for (std::size_t row = 0; row < rowCount; ++row) {
    const int top = rowTop(row);
    const auto name = [row](const char* column) { return forms::arrayName(column, row); };
    mych.add(forms::textBox(window, name("mych").c_str(), "", 120, top, 660, rowHeight));
    mymax.add(forms::textBox(window, name("mymax").c_str(), "", 840, top, 600, rowHeight));
    mymin.add(forms::textBox(window, name("mymin").c_str(), "", 1500, top, 600, rowHeight));
    // The box has no caption, so it is set in from 2160 to sit about centred under its header.
    myfade.add(forms::checkBox(window, name("myfade").c_str(), "", 2340, top, 252, rowHeight));
    myname.add(forms::textBox(window, name("myname").c_str(), "", 2820, top, 1860, rowHeight));
    myaction.add(forms::textBox(window, name("myaction").c_str(), "", 4740, top, 1500, rowHeight));
    myDim.add(forms::checkBox(window, name("myDim").c_str(), "Check1", 6360, top, 996, rowHeight));
  }

  Command1 = forms::button(window, "Command1", "Close", 2772, 7920, 1932, 372);
  forms::onClick(Command1, [this] { Command1Click(); });
}

void KelvoTestChannels::clearRows() {
  for (std::size_t row = 0; row < rowCount; ++row) {
    mych(row)->clear();
    mymax(row)->clear();
    mymin(row)->clear();
    myfade(row)->setChecked(false);
    myname(row)->clear();
    myaction(row)->clear();
    myDim(row)->setChecked(false);
  }
}

void KelvoTestChannels::Command1Click() {
  hide();
}

}  // namespace kelvo
