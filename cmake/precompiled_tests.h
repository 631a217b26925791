// The test targets' precompiled headers: the common ones and the test framework.
#pragma once

#include "cmake/precompiled.h"

#include <gtest/gtest.h>
