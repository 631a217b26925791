/*
 * Checks the notation of `expect call` in both directions. Patterns parsed from text are matched
 * against hand-built call records, and records written out by describeCall are parsed again and
 * must match themselves. The patterns come through the scenario parser, so a change to parsing can
 * fail here as well as one to matching. The records are constants shared by both tests.
 */
#include <gtest/gtest.h>

#include "host/scenario_runner/parser.h"
#include "platform/com/dispatch.h"

namespace kelvo::scenario {
namespace {

using K = com::Variant::Kind;

// A text that does not parse is reported as a failure and yields an empty pattern, so the table's
// other rows still run. On success the parser's result is unpacked in steps: the optional
// statement, the expectation in it, then the first of its calls.
CallPattern pattern(const std::string& text) {
  auto r = parseLine("expect call " + text);
  if (auto* error = std::get_if<std::string>(&r)) {
    ADD_FAILURE() << text << ": " << *error;
    return {};
  }
  const auto& e = std::get<Expectation>(*std::get<std::optional<Statement>>(r));
  return std::get<ExpectCalls>(e).calls.at(0);
}

com::CallRecord call(std::string object, std::string member, std::vector<com::ArgRecord> args) {
  return com::CallRecord{
      std::move(object), std::move(member), com::CallKind::Method, std::move(args), {}, {}, {}};
}

// One recorded call of each shape the plug-in makes, as the call log keeps it.
const com::CallRecord send = call("Messages", "Send", {{K::I4, "9"}, {K::I2, "2"}, {K::I2, "0"}});
// The third field marks an argument passed by reference, which a pattern writes as `&`. A Bool is
// kept as the text "False", yet `BOOL 0` has to match it too.
const com::CallRecord setChannel =
    call("Stream", "SetChannel", {{K::I4, "12", true}, {K::I4, "255", true}, {K::Bool, "False"}});
const com::CallRecord title = call("HostModuleInfo", "Title", {{K::Str, "Plugin Test"}});
const com::CallRecord toolWindow = call("HostModuleInfo", "ToolWindow", {{K::Object, ""}});
const com::CallRecord value = call("Helper", "ChannelGetValue", {{K::R8, "1844.787"}});

TEST(CallPattern, MatchesKindsValuesAndReferences) {
  // A row that must not match differs from its record in one respect, so a failure points at the
  // part that decided. Without a kind, 2 matches an I2, while "0" in quotes is a text and does not
  // match the I2 0.
  const std::vector<std::tuple<std::string, const com::CallRecord*, bool>> cases{
      {"Messages.Send(I4 9, I2 2, I2 0)", &send, true},
      {"messages.send(I4 9, I2 2, I2 0)", &send, true},   // names ignore letter case
      {"Messages.Send(I2 9, I2 2, I2 0)", &send, false},  // kind
      {"Messages.Send(I4 9, I2 2, I2 1)", &send, false},  // value
      {"Messages.Send(I4 9, I2 2)", &send, false},        // count
      {"Messages.Send(I4 9, *, *)", &send, true},
      {"Messages.Send(I4 *, I2 *, I2 *)", &send, true},
      {"Helper.Send(I4 9, I2 2, I2 0)", &send, false},  // object
      {"Stream.SetChannel(&I4 12, &I4 255, BOOL 0)", &setChannel, true},
      {"Stream.SetChannel(I4 12, I4 255, BOOL 0)", &setChannel, false},  // by value
      {"Stream.SetChannel(&I4 12, &I4 255, BOOL -1)", &setChannel, false},
      {"Stream.SetChannel(&I4 12, &I4 255, BOOL False)", &setChannel, true},
      {"HostModuleInfo.Title(STR \"Plugin Test\")", &title, true},
      {"HostModuleInfo.Title(STR \"plugin test\")", &title, false},  // texts are exact
      {"HostModuleInfo.Title(STR *)", &title, true},
      {"HostModuleInfo.ToolWindow(OBJ)", &toolWindow, true},
      {"HostModuleInfo.ToolWindow(EMPTY)", &toolWindow, false},
      {"Helper.ChannelGetValue(R8 1844.787)", &value, true},
      {"Helper.ChannelGetValue(R8 1844.78)", &value, false},
      // Values written without their kind.
      {"HostModuleInfo.Title(\"Plugin Test\")", &title, true},
      {"Messages.Send(9, 2, 0)", &send, true},
      {"Messages.Send(9, 2, \"0\")", &send, false},
      {"Stream.SetChannel(&12, &255, False)", &setChannel, true},
      {"Stream.SetChannel(12, 255, False)", &setChannel, false},
  };
  for (const auto& [text, record, matches] : cases) {
    EXPECT_EQ(pattern(text).matches(*record), matches) << text;
  }
}

TEST(CallPattern, RecordedCallsReadBackInThePatternNotation) {
  for (const com::CallRecord* record : {&send, &setChannel, &title, &toolWindow, &value}) {
    const std::string text = describeCall(*record);
    EXPECT_TRUE(pattern(text).matches(*record)) << text;
  }
  // The exact text matters beyond matching: the stored "False" is written as 0, and quotes inside
  // a text get a backslash so that the parser can read them back.
  EXPECT_EQ(describeCall(setChannel), "Stream.SetChannel(&I4 12, &I4 255, BOOL 0)");
  EXPECT_EQ(describeCall(call("Translator", "Translate", {{K::Str, "say \"hi\""}})),
            "Translator.Translate(STR \"say \\\"hi\\\"\")");
}

}  // namespace
}  // namespace kelvo::scenario
