#pragma once

// What a running scenario has seen so far and what its expectations check:
// the current result and error, the recorded message boxes, the call log of
// calls from the plug-in into the host, and how far each has been checked.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/value.h"
#include "platform/com/call_log.h"
#include "platform/forms/message_box.h"

namespace kelvo::scenario {

struct RunState {
  Value result;
  std::optional<std::string> error;  // the description of the last call's error

  std::vector<forms::Box> boxes;
  std::size_t boxesChecked = 0;
  // The buttons `answer` gave, the next question's first; a question the
  // first names none of the buttons of is told of here, and answered as
  // its box's close would.
  std::deque<std::string> answers;
  std::optional<Failure> unanswerable;

  const com::CallLog* calls = nullptr;
  std::size_t callsChecked = 0;
  // Calls no expectation had read yet that a long wait let go of, the
  // newest first, to keep the scenario's memory bounded; `skip calls`
  // forgives them. The calls kept end before the call numbered
  // `droppedFrom` (counted as forgotten() + index counts): an expectation
  // that reads from there fails.
  std::size_t callsDropped = 0;
  std::size_t droppedFrom = 0;

  // The host's output and the plug-in stream's value of a channel.
  std::function<int(int channel)> outputChannel;
  std::function<int(int channel)> streamChannel;
};

}  // namespace kelvo::scenario
