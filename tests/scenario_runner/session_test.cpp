// A session against the built module: its call logs keep only what a later
// statement can still read, so a long scenario that checks or skips the
// calls as it goes stays flat in memory, and a long wait keeps the calls
// the next expectation reads; the main window's question about a changed
// show is answered as the scenario says.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/scenario_runner/expectations.h"
#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/parser.h"
#include "host/scenario_runner/session.h"
#include "host/show/show_file.h"
#include "platform/com/dispatch_interface.h"
#include "platform/forms/message_box.h"

namespace kelvo::scenario {
namespace {

void runLines(Session& session, const std::string& text) {
  auto parsed = parseScript(text);
  ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ParseError>(parsed).message;
  for (const Line& line : std::get<Script>(parsed).lines) {
    try {
      session.execute(line.statement);
    } catch (const Failure& f) {
      FAIL() << "line " << line.number << " of\n" << text << f.message();
    }
  }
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

// New, Open and Quit of the main window ask about a changed show; the
// scenario's answer saves it, drops it or keeps it, and a question left
// unanswered is closed as its Cancel.
TEST(Session, TheChangedShowQuestionIsAnsweredByTheScenario) {
  enum class Step { New, Open, Quit };
  struct Case {
    Step step;
    const char* answer;  // nullptr: no answer given
    bool saved;          // the show's file holds the change
    bool dropped;        // the project gone, the desk's change gone, or the window closed
  };
  const Case cases[] = {
      {Step::New, "Save", true, true},      {Step::New, "Discard", false, true},
      {Step::New, "Cancel", false, false},  {Step::New, nullptr, false, false},
      {Step::Open, "Save", true, true},     {Step::Open, "Discard", false, true},
      {Step::Open, "Cancel", false, false}, {Step::Quit, "Save", true, true},
      {Step::Quit, "Discard", false, true}, {Step::Quit, "Cancel", false, false},
  };
  std::vector<std::pair<forms::Box, std::string>> questions;
  std::optional<forms::Box> open;
  const forms::BoxObserver previous =
      forms::setBoxObserver({[&](const forms::Box& box) { open = box; },
                             [&](const std::string& answer) {
                               if (open && !open->buttons.empty())
                                 questions.emplace_back(*open, answer);
                               open.reset();
                             }});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + "/" + (c.answer ? c.answer : "none"));
    QTemporaryDir folder;
    Options options;
    options.modules = {KELVO_MODULE};
    Session session(options, folder.path().toStdString());
    runLines(session, R"(host project name "Gig" file "gig"
host show save "gig.show"
host show save "other.show"
host window open "gig.show"
host desk 5 10
)");
    questions.clear();
    if (c.answer) runLines(session, std::string("answer \"") + c.answer + "\"\n");
    runLines(session, c.step == Step::New    ? "host window new\n"
                      : c.step == Step::Open ? "host window open \"other.show\"\n"
                                             : "host window quit\n");
    // The plug-in's project hooks show boxes of their own; the question is
    // the one with buttons, asked once, after the desk's change alone.
    const std::vector<std::pair<forms::Box, std::string>> asked = {
        {{"kelvo-host",
          "The show \"Gig\" has changes that are not saved. Save them first?",
          forms::BoxIcon::Warning,
          {"Save", "Discard", "Cancel"}},
         c.answer ? c.answer : "Cancel"}};
    EXPECT_EQ(questions, asked);
    const std::string gig = folder.filePath("gig.show").toStdString();
    EXPECT_EQ(host::readShowFile(gig).desk[4] == 10, c.saved);
    switch (c.step) {
      case Step::New:  // the desk's levels stay through New; the project goes
        EXPECT_EQ(session.host().state().project.name != "Gig", c.dropped);
        break;
      case Step::Open:
        EXPECT_EQ(session.host().state().output.desk(5) == 0, c.dropped);
        break;
      case Step::Quit:
        runLines(session, std::string("expect kelvo-host.visible = ") +
                              (c.dropped ? "False" : "True") + "\n");
        break;
    }
  }
  forms::setBoxObserver(previous);
}

// An answer the question has no button for fails the statement that asked,
// naming the buttons it had.
TEST(Session, AnAnswerWithoutItsButtonFails) {
  QTemporaryDir folder;
  Options options;
  options.modules = {KELVO_MODULE};
  Session session(options, folder.path().toStdString());
  runLines(session, "host desk 5 10\nanswer \"Maybe\"\n");
  try {
    session.execute(HostWindow{HostWindow::Step::New, {}});
    ADD_FAILURE() << "answered";
  } catch (const Failure& f) {
    EXPECT_EQ(f.expected, "a box with the button \"Maybe\"");
    EXPECT_TRUE(f.got.ends_with(R"( with "Save", "Discard", "Cancel")")) << f.got;
  }
  EXPECT_NE(session.host().state().output.desk(5), 0) << "kept, as Cancel keeps it";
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
