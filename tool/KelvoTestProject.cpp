/*
 * Builds the window that displays the host's project name and file name, and hides it again on
 * Close.
 */
#include "tool/KelvoTestProject.h"

#include "core/kelvo_test_code.h"
#include "platform/forms/controls.h"
#include "tool/tool_icons.h"

namespace kelvo {

KelvoTestProject::KelvoTestProject() : forms::Form(loadedForms(), "KelvoTestProject") {}

void KelvoTestProject::createControls(QWidget* window) {
  setCaption("Kelvo-Project");
  setClientSizeTwips(6060, 2196);
  window->setWindowIcon(projectIcon());

  Label1 = forms::label(window, "Label1", "ProjectName:", 240, 240, 1092, 252);
  // Starts empty, like filename below. KelvoTestMain::projectClick fills both from outside, so the
  // two members have to stay public.
  projectname = forms::textBox(window, "projectname", "", 1560, 240, 4332, 288);
  Label2 = forms::label(window, "Label2", "ProjectFileName:", 240, 600, 1332, 252);
  filename = forms::textBox(window, "filename", "", 240, 960, 5652, 288);
  Line1 = forms::hline(window, "Line1", 240, 5880, 1440);
  Command1 = forms::button(window, "Command1", "Close", 240, 1680, 5652, 372);

  forms::onClick(Command1, [this] { Command1Click(); });
}

// Hides without unloading; the next project click overwrites the texts before showing the window.
void KelvoTestProject::Command1Click() {
  hide();
}

}  // namespace kelvo
