// IExternalWindow: the host loads, shows, hides and unloads the tool window
// and reads and sets its state. Whether the tool window is loaded is told by
// the module's loaded windows, by name, in any letter case.

#include <algorithm>

#include "core/kelvo_test_code.h"
#include "platform/com/variant.h"
#include "tool/KelvoTestMain.h"

namespace kelvo {

bool KelvoTestMain::loadedByName() const {
  const auto& forms = loadedForms().forms();
  return std::any_of(forms.begin(), forms.end(), [this](const forms::Form* f) {
    return com::equalsIgnoreCase(f->name(), name());
  });
}

com::Bool16 KelvoTestMain::isOpen() {
  return loadedByName();
}

com::Bool16 KelvoTestMain::loadWindow() {
  if (!loadedByName()) load();
  return 0;
}

// Showing and unloading act once however many loaded windows bear the name:
// doing either again changes nothing.
com::Bool16 KelvoTestMain::showWindow() {
  if (loadedByName()) show();
  return 0;
}

com::Bool16 KelvoTestMain::unloadWindow() {
  if (loadedByName()) unload();
  return 0;
}

com::Bool16 KelvoTestMain::hideWindow() {
  hide();
  return 0;
}

std::int32_t KelvoTestMain::WindowState() {
  return windowState();
}

// A value beyond 16 bits fails with the overflow error before anything
// happens; the window refuses states other than 0, 1 and 2 itself, also
// without loading.
void KelvoTestMain::WindowState(std::int32_t state) {
  setWindowState(com::Variant(state).toI2());
}

}  // namespace kelvo
