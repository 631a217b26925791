#include "core/kelvo_test_code.h"

#include "core/windows.h"
#include "platform/forms/message_box.h"

namespace kelvo {

namespace {

// What the module keeps for itself. The loaded-forms list comes first so
// that it outlives the window objects, which leave it as they are destroyed.
// The shared state comes before both, but the objects it holds (the helper
// the host handed to Init may be, or hold, one of this module's windows)
// are let go before any window goes.
struct ModuleState {
  ModuleState() = default;
  ModuleState(const ModuleState&) = delete;
  ModuleState& operator=(const ModuleState&) = delete;
  ~ModuleState() {
    code.pluginHelper = com::Variant();
    code.devices.clear();
  }

  KelvoTestCode code;
  forms::LoadedForms loadedForms;
  WindowObjects windowObjects;
};

// Boxes without a title of their own, the handler guard's among them, bear
// the plug-in's name. Set as the module loads, before any window exists.
const bool boxTitleSet = [] {
  forms::setBoxTitle("KelvoTest");
  return true;
}();

ModuleState& state() noexcept {
  static ModuleState module;
  return module;
}

}  // namespace

KelvoTestCode& code() noexcept {
  return state().code;
}

forms::LoadedForms& loadedForms() noexcept {
  return state().loadedForms;
}

WindowObjects& windowObjects() noexcept {
  return state().windowObjects;
}

}  // namespace kelvo
