// Every member of the table of plug-in members a host calls: the statement
// the recorder writes for its call parses back into a call of the same
// member with the same arguments, so a recording replays the calls it saw.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "host/plugin/plugin_members.h"
#include "host/recorder/call_statement.h"
#include "host/scenario_runner/parser.h"

namespace kelvo::recorder {
namespace {

TEST(CallStatement, EveryMembersCallParsesBackIntoItself) {
  for (const host::PluginMember& member : host::pluginMembers) {
    SCOPED_TRACE(std::string(member.object) + "." + std::string(member.logged));
    // The call as the log holds it: the arguments by name by reference, then
    // what the host adds of its own (a stream for ExecuteCommand).
    std::vector<com::Variant> values;
    std::vector<scenario::Value> expected;
    for (const char kind : member.args) {
      const std::int32_t number = 40000 + static_cast<std::int32_t>(values.size());
      const std::string text = "a \"quoted\" text " + std::to_string(values.size());
      values.emplace_back(kind == 'n' ? com::Variant(number) : com::Variant(text));
      expected.push_back(kind == 'n' ? scenario::Value::ofNumber(number)
                                     : scenario::Value::ofText(text));
    }
    std::vector<com::Variant> args;
    for (com::Variant& v : values) args.push_back(com::Variant::byRef(v));
    args.emplace_back(com::Ptr<com::Unknown>());
    const std::string statement = callStatement(member.object, member.logged, member.kind, args);
    const auto parsed = scenario::parseLine(statement);
    ASSERT_TRUE(std::holds_alternative<std::optional<scenario::Statement>>(parsed))
        << statement << ": " << std::get<std::string>(parsed);
    const auto& line = std::get<std::optional<scenario::Statement>>(parsed);
    ASSERT_TRUE(line && std::holds_alternative<scenario::PluginCall>(*line)) << statement;
    const auto& call = std::get<scenario::PluginCall>(*line);
    EXPECT_EQ(call.member, &member) << statement;
    EXPECT_EQ(call.args, expected) << statement;
  }
}

TEST(CallStatement, ACallOutsideTheTableHasNone) {
  EXPECT_EQ(callStatement("Module", "DllCanUnloadNow", com::CallKind::Method, {}), "");
  EXPECT_EQ(callStatement("IKelvoPlugin", "PluginName", com::CallKind::PropertyPut, {}), "");
}

}  // namespace
}  // namespace kelvo::recorder
