#include "core/kelvo_test_code.h"

#include "core/windows.h"
#include "platform/forms/message_box.h"

namespace kelvo {

namespace {

// What the module keeps for itself. The loaded-forms list comes first so
// that it outlives the window objects, which leave it as they are destroyed.
struct ModuleState {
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
