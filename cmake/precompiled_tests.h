// The test targets' precompiled headers: the common ones and the test framework.
#pragma once

// Named beside this header: the targets that precompile it have no include path.
#include "precompiled.h"

#include <gtest/gtest.h>
