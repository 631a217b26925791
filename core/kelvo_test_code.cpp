#include "core/kelvo_test_code.h"

#include "core/windows.h"

namespace kelvo {

namespace {

// What the module keeps for itself. The loaded-forms list comes first so
// that it outlives the window objects, which leave it as they are destroyed.
struct ModuleState {
  KelvoTestCode code;
  forms::LoadedForms loadedForms;
  WindowObjects windowObjects;
};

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
