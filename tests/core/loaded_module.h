#pragma once

// The built module KelvoTest.so, loaded by path through the component model
// as the host loads it. It has its own shared state and windows; the
// application object and the message-box service are the process's.

#include <memory>

#include <gtest/gtest.h>

#include "platform/com/module_library.h"

namespace kelvo::testing {

inline constexpr const char* modulePath = KELVO_MODULE_PATH;

// Loads the module before the first test and unloads it after the last;
// registered once for the program by loaded_module.cpp.
class ModuleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
};

// The loaded module.
com::ModuleLibrary& loadedModule();

}  // namespace kelvo::testing
