#include "tests/core/loaded_module.h"

namespace kelvo::testing {

namespace {

std::unique_ptr<com::ModuleLibrary> module;

}  // namespace

void ModuleEnvironment::SetUp() {
  module = std::make_unique<com::ModuleLibrary>(modulePath);
}

void ModuleEnvironment::TearDown() {
  module.reset();
}

com::ModuleLibrary& loadedModule() {
  return *module;
}

}  // namespace kelvo::testing
