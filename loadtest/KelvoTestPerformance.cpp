/*
 * Builds the window of the load test and turns what is picked in its lists into the range, pause,
 * limit and mode that the tick works from. `onLoad` has to fill the lists before `onActivate` can
 * select the defaults by index. Each selection handler first stops a running test, so the values
 * never change under a test that goes on. Where the range changes, `rangeCheck` comes before
 * `duration`, because the limit is worked out from the checked last channel.
 */
#include "loadtest/KelvoTestPerformance.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/kelvo_test_code.h"
#include "platform/forms/message_box.h"

namespace kelvo {

namespace {

// The number a list entry shows; `into` keeps its value when nothing is
// picked ("no end" is recognised by its entry, never read as a number).
void readShownNumber(const forms::DropDownList& list, std::int32_t& into) {
  const std::string text = list.text();
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Both checks are needed: `from_chars` also succeeds on a text that merely begins with a number,
  // so "12x" would pass as 12 without the look at `end`. An empty text gives an error and leaves
  // `into` alone.
  if (error == std::errc() && end == text.data() + text.size()) into = number;
}

forms::DropDownList* dropDownList(QWidget* window, const char* name, int left, int top) {
  return forms::dropDownList(window, name, left, top, 1572, 288);
}

QLabel* rightAligned(QWidget* window, const char* name, const std::string& caption, int left,
                     int top, int width) {
  QLabel* label = forms::label(window, name, caption, left, top, width, 252);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  return label;
}

}  // namespace

KelvoTestPerformance::KelvoTestPerformance() : forms::Form(loadedForms(), "KelvoTestPerformance") {
  // The timer belongs to the form object and not to the window, so its handler is set once here,
  // while `createControls` connects the controls it has just built.
  forms::onTick(&stime, [this](std::int64_t) { stimeTick(); });
}

void KelvoTestPerformance::createControls(QWidget* window) {
  setCaption("!!! Performance Test !!!");
  setClientSizeTwips(5160, 5316);

  Label1 = forms::label(window, "Label1",
                        "Attention: With this PerformanceTest it is possible to produce heavy load "
                        "on Lumivar, so that the program can hang up !!!",
                        120, 240, 4932, 852);
  Label1->setFont(forms::font("MS Sans Serif", 9.6, true));
  Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label1->setLineWidth(1);

  Label2 = rightAligned(window, "Label2", "start address : ", 120, 1320, 3012);
  CStart = dropDownList(window, "CStart", 3360, 1320);
  Label3 = rightAligned(window, "Label3", "number of channels : ", 120, 1800, 3012);
  CChannels = dropDownList(window, "CChannels", 3360, 1800);
  Label4 = rightAligned(window, "Label4", "pause in ms between commands : ", 120, 2280, 3012);
  CPause = dropDownList(window, "CPause", 3360, 2280);
  Label5 = rightAligned(window, "Label5", "test duration in cycles : ", 240, 2760, 2892);
  CDauer = dropDownList(window, "CDauer", 3360, 2760);
  Label6 = rightAligned(window, "Label6", "\"user interaction\" - mode : ", 960, 3240, 2172);
  CUser = dropDownList(window, "CUser", 3360, 3240);

  BStart = forms::button(window, "BStart", "Start", 120, 3720, 2172, 372);
  BStop = forms::button(window, "BStop", "Stop", 2760, 3720, 2172, 372);
  BStop->setEnabled(false);
  Line1 = forms::hline(window, "Line1", 120, 4920, 4320);
  BClose = forms::button(window, "BClose", "Close", 120, 4560, 4812, 492);

  forms::onSelect(CStart, [this] { CStartSelect(); });
  forms::onSelect(CChannels, [this] { CChannelsSelect(); });
  forms::onSelect(CPause, [this] { CPauseSelect(); });
  forms::onSelect(CDauer, [this] { CDauerSelect(); });
  forms::onSelect(CUser, [this] { CUserSelect(); });
  forms::onClick(BStart, [this] { BStartClick(); });
  forms::onClick(BStop, [this] { BStopClick(); });
  forms::onClick(BClose, [this] { BCloseClick(); });
}

void KelvoTestPerformance::onLoad() {
  stime.setEnabled(false);
  testRunning = false;
  // A reference, so the assignment below reaches the shared value that `rangeCheck` reads later.
  // In both lists the number n stands at index n - 1, which `CStartSelect` and `rangeCheck` count
  // on.
  std::int32_t& maxChannel = code().maxChannel;
  maxChannel = 1024;
  for (std::int32_t n = 1; n <= maxChannel; ++n) {
    CStart->addItem(std::to_string(n));
    CChannels->addItem(std::to_string(n));
  }
  for (int ms = 0; ms <= 500; ++ms) CPause->addItem(std::to_string(ms));
  // The entries 1 to 9 take the indexes 0 to 8 and 10 to 100 take 9 to 18, so "no end" lands on
  // 19, the value of `noEndEntry`. Adding or removing a duration means changing that constant too.
  for (int cycles = 1; cycles <= 9; ++cycles) CDauer->addItem(std::to_string(cycles));
  for (int cycles = 10; cycles <= 100; cycles += 10) CDauer->addItem(std::to_string(cycles));
  CDauer->addItem("no end");
  // The order matters: the index of an entry is stored as `interactionMode` and tested by number
  // in `interactionDue`.
  for (const char* mode : {"every command", "every cycle", "only on start", "never"})
    CUser->addItem(mode);
}

void KelvoTestPerformance::onUnload() {
  stopTest();
}

// Every activation sets the defaults: channels 1 to 256 once, 5 ms apart,
// the user interaction before every command. A selection that changes stops
// a running test through its handler; the values are set either way.
void KelvoTestPerformance::onActivate() {
  // The start goes first, since from channel 1 any number of channels in the list fits. With the
  // start still at 901, picking 256 channels would reach 1156 and bring up the correction message.
  CStart->setListIndex(0);
  startChannel = 1;
  CChannels->setListIndex(255);
  endChannel = 256;
  CPause->setListIndex(5);
  pauseMs = 5;
  stime.setInterval(pauseMs);
  CDauer->setListIndex(0);
  cycleCount = 1;
  commandLimit = limitFor(cycleCount);
  CUser->setListIndex(0);
  interactionMode = 0;
}

void KelvoTestPerformance::stopTest() {
  // Without a running test no control is touched, so a call for an unloaded window does not load
  // it again.
  if (!testRunning.isTrue()) return;
  testRunning = false;
  stime.setEnabled(false);
  BStart->setEnabled(true);
  BStop->setEnabled(false);
}

// The range holds the channels the lists show; one beyond the last channel
// is cut back, and the channel list then shows what is left, which its own
// check passes.
void KelvoTestPerformance::rangeCheck() {
  const std::int32_t maxChannel = code().maxChannel;
  // Index i stands for i + 1 channels, so the last channel is the start plus the index; a negative
  // index counts as one channel. Start 1000 with 100 channels gives 1000 + 99 = 1099, which is cut
  // to 1024, and the list is then set to index 24, which is 25 channels.
  endChannel = startChannel + std::max(CChannels->listIndex(), 0);
  if (endChannel <= maxChannel) return;
  endChannel = maxChannel;
  forms::messageBox("number of channels + base address is bigger then " +
                    std::to_string(maxChannel) + " ! Corrected !");
  CChannels->setListIndex(maxChannel - startChannel);
}

void KelvoTestPerformance::duration() {
  if (CDauer->listIndex() == noEndEntry) {
    cycleCount = -1;
  } else {
    readShownNumber(*CDauer, cycleCount);
  }
  // The -1 must not pass through `limitFor`: its product would be negative, `max` would make it 0,
  // and the endless test would end after one value.
  commandLimit = cycleCount == -1 ? -1 : limitFor(cycleCount);
}

// The limit is one less than the number of writes, because the tick writes first and then compares
// a count that starts at 0. Channels 10 to 19 in 3 cycles give 10 * 3 - 1 = 29, so the thirtieth
// tick is the last.
std::int32_t KelvoTestPerformance::limitFor(std::int32_t cycles) const {
  // Before a duration was ever picked the count is 0: one value, as a
  // single command.
  return std::max((endChannel - startChannel + 1) * cycles - 1, 0);
}

void KelvoTestPerformance::CStartSelect() {
  stopTest();
  startChannel = CStart->listIndex() + 1;
  rangeCheck();
  duration();
}

void KelvoTestPerformance::CChannelsSelect() {
  stopTest();
  rangeCheck();
  duration();
}

void KelvoTestPerformance::CPauseSelect() {
  stopTest();
  readShownNumber(*CPause, pauseMs);
  stime.setInterval(pauseMs);
}

void KelvoTestPerformance::CDauerSelect() {
  stopTest();
  duration();
}

void KelvoTestPerformance::CUserSelect() {
  stopTest();
  interactionMode = static_cast<std::int16_t>(CUser->listIndex());
}

void KelvoTestPerformance::BStopClick() {
  stopTest();
}

void KelvoTestPerformance::BCloseClick() {
  stopTest();
  hide();
}

}  // namespace kelvo
