#include "tests/core/loaded_module.h"

namespace kelvo::testing {

namespace {

std::unique_ptr<com::ModuleLibrary> module;

// Registered before main runs, so the common offscreen main needs nothing of
// this program: gtest sets the module up after the application object is
// made and tears it down before RUN_ALL_TESTS returns, so the module unloads
// before the application object goes.
[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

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
