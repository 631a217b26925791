#pragma once

// The pieces of the parser that several statements share.

#include <string>
#include <string_view>
#include <vector>

#include "host/scenario_runner/script.h"
#include "host/scenario_runner/token_cursor.h"

namespace kelvo::scenario {

// `Window`, `Window.control`, `Window.control(i)` and, after either, more
// dotted names (`Window.control(i).caption`): the dotted parts in order,
// the index kept on its control ("AnAus(0)").
std::vector<std::string> parsePath(TokenCursor& in, std::string_view what);

// `Window.control` or `Window.control(i)`.
ControlRef parseControl(TokenCursor& in, std::string_view what);
std::string parseWindow(TokenCursor& in, std::string_view what);

// What follows `expect` (or `wait until`): up to the end of the expectation.
Expectation parseExpectation(TokenCursor& in);

// OBJECT.MEMBER(ARGS)
CallPattern parseCallPattern(TokenCursor& in);

}  // namespace kelvo::scenario
