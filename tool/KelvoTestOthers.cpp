/*
 * Builds a small launcher window with one button that shows the performance test window and
 * another that hides the launcher itself.
 */
#include "tool/KelvoTestOthers.h"

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "loadtest/KelvoTestPerformance.h"
#include "platform/forms/controls.h"

namespace kelvo {

KelvoTestOthers::KelvoTestOthers() : forms::Form(loadedForms(), "KelvoTestOthers") {}

void KelvoTestOthers::createControls(QWidget* window) {
  setCaption("Kelvo-Others");
  setClientSizeTwips(2424, 2952);

  perftest = forms::button(window, "perftest", "Performance Test", 240, 240, 1932, 372);
  // Runs from 240 to 2160 across, at height 2160, setting Close apart from the launcher button.
  Line1 = forms::hline(window, "Line1", 240, 2160, 2160);
  Command1 = forms::button(window, "Command1", "Close", 240, 2400, 1932, 372);

  forms::onClick(perftest, [this] { perftestClick(); });
  forms::onClick(Command1, [this] { Command1Click(); });
}

void KelvoTestOthers::perftestClick() {
  theWindow<KelvoTestPerformance>().show();
}

// Hides without unloading; the tool window's Other button shows the same form again.
void KelvoTestOthers::Command1Click() {
  hide();
}

}  // namespace kelvo
