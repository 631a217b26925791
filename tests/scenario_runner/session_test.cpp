// A session against the built module: its call logs keep only what a later
// statement can still read, so a long scenario that checks or skips the
// calls as it goes stays flat in memory, and a long wait keeps the calls
// the next expectation reads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "host/scenario_runner/expectations.h"
#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/parser.h"
#include "host/scenario_runner/session.h"
#include "platform/com/dispatch_interface.h"
#include "platform/forms/message_box.h"

namespace kelvo::scenario {
namespace {

void runLines(Session& session, const std::string& text) {
  auto parsed = parseScript(text);
  ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ParseError>(parsed).message;
  for (const Line& line : std::get<Script>(parsed).lines) session.execute(line.statement);
}

TEST(Session, CallsCheckedOrSkippedAreForgotten) {
  struct Case {
    const char* name;
    std::string round;  // run many times over
  };
  const Case cases[] = {
      {"skipped", "plugin ModuleInfo\nskip calls\n"},
      {"checked", "plugin ModuleInfo\nexpect call HostModuleInfo.Identifier(*)\nskip calls\n"},
      {"checked to the last", "plugin PluginName\nexpect no call\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.modules = {KELVO_MODULE};
    Session session(options, ".");
    runLines(session, "skip calls\n");
    for (int round = 0; round < 200; ++round) runLines(session, c.round);
    EXPECT_EQ(session.host().calls().calls().size(), 0u);
    EXPECT_EQ(session.host().outgoing().calls().size(), 0u);
  }
}

TEST(Session, CallsNotYetCheckedStayForTheirExpectation) {
  Options options;
  options.modules = {KELVO_MODULE};
  Session session(options, ".");
  runLines(session,
           "skip calls\n"
           "plugin ModuleInfo\n"
           "plugin ModuleInfo\n"
           "expect call HostModuleInfo.Identifier(*)\n");
  // The first read's other calls, and all of the second read's, are still to be checked.
  const std::size_t left = session.host().calls().calls().size();
  EXPECT_GT(left, 1u);
  runLines(session, "skip calls\nplugin ModuleInfo\nexpect call HostModuleInfo.Identifier(*)\n");
  EXPECT_EQ(session.host().calls().calls().size() * 2, left - 1);
}

// A wait over a test that calls as fast as the event loop turns keeps the
// oldest calls no expectation has read: the test's first writes are read
// after the wait, and the wait's memory stays bounded.
TEST(Session, AWaitKeepsTheOldestUnreadCalls) {
  Options options;
  options.modules = {KELVO_MODULE};
  Session session(options, ".");
  const forms::BoxRecorder boxes;
  runLines(session, R"(plugin Init
window loadWindow
window showWindow
click KelvoTestMain.kelvo_others
click KelvoTestOthers.perftest
activate KelvoTestPerformance
pick KelvoTestPerformance.CPause "0"
pick KelvoTestPerformance.CDauer "no end"
pick KelvoTestPerformance.CUser "never"
skip calls
click KelvoTestPerformance.BStart
wait 3000
expect calls Helper.MyStream() ; Stream.SetChannel(&I4 1, &I4 *, BOOL 0)
)");
  EXPECT_LE(session.host().calls().calls().size(), 100000u);
  runLines(session, "click KelvoTestPerformance.BStop\nskip calls\n");
}

// An expectation that reads past the calls a wait kept fails, saying how
// many it dropped; one within them reads them as ever.
TEST(Expectations, ReadingPastTheCallsAWaitKeptFails) {
  com::CallLog log;
  for (int i = 0; i < 3; ++i)
    log.run("Obj", "Call", com::CallKind::Method, {}, [] { return com::Variant(); });
  const auto expectation = [](const std::string& line) {
    auto parsed = parseLine(line);
    return std::get<Expectation>(*std::get<std::optional<Statement>>(parsed));
  };
  const std::string dropped =
      "7 calls after the calls kept, dropped during a wait (a wait keeps the oldest unread calls "
      "only)";
  const struct {
    std::size_t read;  // calls read before
    const char* line;
    std::optional<std::string> failure;
  } cases[] = {
      {0, "expect calls Obj.Call() ; Obj.Call() ; Obj.Call()", std::nullopt},
      {1, "expect calls Obj.Call() ; Obj.Call() ; Obj.Call()",
       "expected call Obj.Call(), got " + dropped},
      {0, "expect no call", "expected no call, got call Obj.Call()"},
      {3, "expect no call", "expected no call, got " + dropped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    RunState state;
    state.calls = &log;
    state.callsDropped = 7;
    state.droppedFrom = 3;
    state.callsChecked = c.read;
    try {
      check(expectation(c.line), state);
      EXPECT_FALSE(c.failure);
    } catch (const Failure& f) {
      ASSERT_TRUE(c.failure);
      EXPECT_EQ("expected " + f.expected + ", got " + f.got, *c.failure);
    }
  }
}

}  // namespace
}  // namespace kelvo::scenario
