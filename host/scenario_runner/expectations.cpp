/*
 * Holds one expectation against what the run recorded or what the windows show, and throws Failure
 * at the first mismatch. check() hands the variant to the Checker overload for its type. Boxes and
 * calls are consumed in order through two cursors in RunState, boxesChecked and callsChecked, and
 * an overload moves its cursor only after its last comparison has held.
 */
#include "host/scenario_runner/expectations.h"

#include "host/scenario_runner/control_reading.h"
#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/lexer.h"

namespace kelvo::scenario {

namespace {

std::string describeBox(const forms::Box& box) {
  return "box " + shownText(box.title) + " " + shownText(box.text);
}

const forms::Box* nextBox(const RunState& s) {
  return s.boxesChecked < s.boxes.size() ? &s.boxes[s.boxesChecked] : nullptr;
}

// `at` is an index into the calls the log holds now; one at or past the end gives "no call", so a
// log that ran short can be reported too.
std::string nextCall(const RunState& s, std::size_t at) {
  const auto& calls = s.calls->calls();
  return at < calls.size() ? "call " + describeCall(calls[at]) : "no call";
}

void compare(const std::string& what, const Value& expected, const Value& actual) {
  if (!(actual == expected)) fail(what + " = " + expected.describe(), actual.describe());
}

struct Checker {
  RunState& s;

  void operator()(const ExpectProperty& e) const {
    const std::string what = e.target.describe() + "." + e.property;
    // A target without a control name means the window itself, which has its own reader.
    compare(what, e.value,
            e.target.control.empty() ? readWindowProperty(e.target.window, e.property)
                                     : readControlProperty(e.target, e.property));
  }

  void operator()(const ExpectEntry& e) const {
    compare(e.target.describe() + "[" + std::to_string(e.index) + "]", Value::ofText(e.text),
            Value::ofText(readEntry(e.target, e.index)));
  }

  void operator()(const ExpectResult& e) const { compare("result", e.value, s.result); }

  void operator()(const ExpectError& e) const {
    if (!s.error) {
      fail(e.containing ? "an error containing " + shownText(*e.containing) : "an error",
           "no error");
    }
    // fail() does not return, so s.error is known to be set here. The error stays set after the
    // check.
    if (e.containing && s.error->find(*e.containing) == std::string::npos) {
      fail("an error containing " + shownText(*e.containing), "the error " + shownText(*s.error));
    }
  }

  void operator()(const ExpectNoError&) const {
    if (s.error) fail("no error", "the error " + shownText(*s.error));
  }

  void operator()(const ExpectBox& e) const {
    const forms::Box* box = nextBox(s);
    // A title left out stands for forms::boxTitle(). Without a text nothing is compared, and
    // whichever box comes next satisfies the expectation.
    const forms::Box wanted{e.title.value_or(forms::boxTitle()), e.text.value_or("")};
    const std::string expected = e.text ? describeBox(wanted) : "a box";
    if (!box) fail(expected, "no box");
    if (e.text && (box->title != wanted.title || box->text != wanted.text))
      fail(expected, describeBox(*box));
    ++s.boxesChecked;
  }

  void operator()(const ExpectNoBox&) const {
    if (const forms::Box* box = nextBox(s)) fail("no box", describeBox(*box));
  }

  // Whether the call at `at` of the log is past the calls a wait kept.
  bool pastKept(std::size_t at) const {
    // droppedFrom counts from the start of the log, while `at` skips the calls already forgotten,
    // so forgotten() is added first. With 10 forgotten and droppedFrom 12, index 1 is call 11 and
    // was kept; index 2 is call 12 and is past the kept ones.
    return s.callsDropped > 0 && s.calls->forgotten() + at >= s.droppedFrom;
  }
  [[noreturn]] void failDropped(const std::string& expected) const {
    fail(expected, std::to_string(s.callsDropped) +
                       " calls after the calls kept, dropped during a wait (a wait keeps the "
                       "oldest unread calls only)");
  }

  void operator()(const ExpectCalls& e) const {
    // All or nothing: a list that fails part way checks none of its calls.
    const auto& calls = s.calls->calls();
    std::size_t at = s.callsChecked;
    for (const CallPattern& p : e.calls) {
      // Asked before the size and the match: otherwise a dropped call would be reported as never
      // made, or a later call would be matched in its place.
      if (pastKept(at)) failDropped("call " + p.describe());
      if (at >= calls.size() || !p.matches(calls[at])) {
        fail("call " + p.describe(), nextCall(s, at));
      }
      ++at;
    }
    s.callsChecked = at;
  }

  void operator()(const ExpectNoCall&) const {
    // After a drop, a log with nothing left unread does not prove that no call was made.
    if (pastKept(s.callsChecked)) failDropped("no call");
    if (s.callsChecked < s.calls->calls().size()) fail("no call", nextCall(s, s.callsChecked));
  }

  void operator()(const ExpectChannel& e) const {
    const std::string what =
        std::string(e.stream ? "host stream " : "host output ") + std::to_string(e.channel);
    const auto& read = e.stream ? s.streamChannel : s.outputChannel;
    compare(what, e.value, Value::ofNumber(read(e.channel)));
  }
};

}  // namespace

// Checker holds a reference, so the cursors move in the caller's state.
void check(const Expectation& expectation, RunState& state) {
  std::visit(Checker{state}, expectation);
}

}  // namespace kelvo::scenario
