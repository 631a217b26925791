// A session against the built module: its call logs keep only what a later
// statement can still read, so a long scenario that checks or skips the
// calls as it goes stays flat in memory.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "host/scenario_runner/parser.h"
#include "host/scenario_runner/session.h"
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

}  // namespace
}  // namespace kelvo::scenario
