// How calls are entered, answered and failed, whichever way they come.

#include <gtest/gtest.h>

#include "platform/com/class_table.h"
#include "platform/com/late_bound.h"
#include "tests/support/recording_host.h"

namespace kelvo::testing {
namespace {

using com::Variant;
using Calls = std::vector<std::string>;

// Checks that calls are entered, answered and failed alike by name and through an interface. Each
// test gets a fresh RecordingHost, reaches its objects through the helper, and then compares the
// log, the answers or the recorded objects. Fetching the stream is itself a call, so every use of
// stream() or streamInterface() adds a "Helper.MyStream()" entry, which matters to tests that
// compare or count calls.
class RecordingTest : public ::testing::Test {
 protected:
  Variant helper() { return Variant(host.helper()); }
  Variant stream() { return com::get(helper(), "MyStream"); }
  com::Ptr<IKelvoStream> streamInterface() {
    return com::require<IKelvoStream>(stream().toObject());
  }
  com::Ptr<kelvo::CommandManager> manager() {
    return com::require<IKelvoCommands>(host.helper())->CommandManager();
  }

  RecordingHost host;
};

TEST_F(RecordingTest, ArgumentsAreEnteredWithTheirKindAndByReferenceMark) {
  Variant channel(std::int32_t{5});
  Variant value(std::int32_t{200});
  // com::ref is what gives the two numbers their '&' in the log; the next call passes plain I2
  // values and gets none.
  com::call(stream(), "SetChannel", com::ref(channel), com::ref(value), false);
  com::call(stream(), "SetChannel", std::int16_t{5}, std::int16_t{200}, true);
  streamInterface()->SetChannel(7, 9, -1);

  EXPECT_EQ(host.calls(), (Calls{
                              "Helper.MyStream()",
                              "Stream.SetChannel(&I4 5, &I4 200, BOOL False)",
                              "Helper.MyStream()",
                              "Stream.SetChannel(I2 5, I2 200, BOOL True)",
                              "Helper.MyStream()",
                              "Stream.SetChannel(I4 7, I4 9, BOOL True)",
                          }));
}

TEST_F(RecordingTest, ScriptWritingAByReferenceArgumentIsSeenByTheCaller) {
  host.scriptCall("HostCommand.Execute", [](com::Args& a) {
    // Positions 0 and 3 are the first number and the target stream; the null pointer written to
    // position 3 is what clears the caller's target.
    a[0] = Variant(std::int32_t{7});
    a[3] = Variant(com::Ptr<IKelvoStream>());
    return Variant();
  });
  const auto command = com::require<HostCommand>(manager()->CreateCommand("", "", "", 0, 0));
  std::int32_t value = 100000, second = 0, third = 100000;
  com::Ptr<IKelvoStream> target = streamInterface();
  command->Execute(value, second, third, target);

  EXPECT_EQ(value, 7);
  EXPECT_FALSE(target);
  // The log keeps the arguments as they came in.
  EXPECT_EQ(host.calls().back(), "HostCommand.Execute(&I4 100000, &I4 0, &I4 100000, &OBJ)");
}

TEST_F(RecordingTest, ReplacedCommandReachesTheCallerByEitherPath) {
  host.replaceCommandOn("FillListItem", {.module = "Submaster"});
  host.replaceCommandOn("ListViewItemEvent", {.module = "Sequence"});
  auto command = com::require<HostCommand>(manager()->CreateCommand("", "", "", 0, 0));
  com::Ptr<com::Unknown> row;
  std::int32_t mode = 1;

  // The interface path replaces the command in place, so the pointer made by CreateCommand now
  // refers to the Submaster one.
  manager()->FillListItem(command, row, mode);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->Module(), "Submaster");

  Variant byName(command);
  Variant view;
  Variant one(std::int32_t{1});
  com::call(Variant(manager()), "ListViewItemEvent", com::ref(byName), com::ref(view),
            com::ref(one));
  EXPECT_EQ(com::require<HostCommand>(byName.toObject())->Module(), "Sequence");

  // One command comes from CreateCommand and one from each replacement, so index 2 is the one
  // handed out by ListViewItemEvent.
  ASSERT_EQ(host.commands().size(), 3u);
  // Compares object identity because the two pointers may be of different interface types.
  EXPECT_EQ(com::identity(host.commands()[2]), com::identity(byName.toObject()));
  // CreateCommand returns its command instead of handing it back through an argument, so there is
  // nothing to replace.
  EXPECT_THROW(host.replaceCommandOn("CreateCommand"), std::invalid_argument);
}

TEST_F(RecordingTest, FailedCallEndsBeforeTheObjectActs) {
  const auto info = com::createInstance<HostModuleInfo>(CLSID_HostModuleInfo);
  host.log().failMember("HostModuleInfo", "Title");

  EXPECT_THROW(info->Title("Plugin Test"), com::Error);
  // Reading through value() enters no call, so the positions in the log stay as they are.
  EXPECT_EQ(host.moduleInfos()[0]->value("Title").toText(), "");
  info->Title("Plugin Test");  // the order was for one call
  EXPECT_EQ(host.moduleInfos()[0]->value("Title").toText(), "Plugin Test");
  // Entry 0 is the creation, entry 1 the failed put and entry 2 the put that worked.
  EXPECT_EQ(host.log().calls()[1].outcome, com::CallRecord::Outcome::Failed);
}

TEST_F(RecordingTest, FailByCallNumberCountsEveryCallEntered) {
  // Property reads count too: the calls are Translator, Translate "Befehl", Translator, and fourth
  // Translate "Buttonname".
  host.log().failCallNumber(4, com::Error(com::codes::hostError, "no translator"));
  const Variant first = com::call(com::get(helper(), "Translator"), "Translate", "Befehl");
  const Variant translator = com::get(helper(), "Translator");
  try {
    com::call(translator, "Translate", "Buttonname");
    FAIL() << "the fourth call did not fail";
  } catch (const com::Error& e) {
    EXPECT_STREQ(e.description(), "no translator");
  }
  EXPECT_EQ(first.toText(), "Befehl");
}

TEST_F(RecordingTest, FailedCreationGivesNoObject) {
  host.log().failMember("OptionList", "Create");
  EXPECT_THROW(com::createInstance<OptionList>(CLSID_OptionList), com::Error);
  // The failure comes before the object is made, yet the attempt still stands in the log.
  EXPECT_TRUE(host.optionLists().empty());
  EXPECT_EQ(host.calls(), Calls{"OptionList.Create()"});
}

TEST_F(RecordingTest, ScriptAnswersByNameAndThroughTheInterface) {
  // The lower-case name still finds Stream.GetChannel, and the one script serves both paths below.
  host.script("stream.getchannel", Variant(std::int32_t{42}));
  EXPECT_EQ(com::call(stream(), "GetChannel", std::int16_t{3}).toI4(), 42);
  EXPECT_EQ(streamInterface()->GetChannel(3), 42);
  EXPECT_EQ(streamInterface()->LastChannel(), 0);
}

TEST_F(RecordingTest, SequenceAnswersOneCallEachThenTheMemberAnswersAsBefore) {
  host.script("Stream.GetChannel", Variant(std::int32_t{7}));
  // Laid over the standing answer 7, the sequence gives 1 and 2, then 7 shows again. The calls use
  // it up together, whether they come by name or through the interface.
  host.scriptSequence("stream.getchannel", {Variant(std::int32_t{1}), Variant(std::int32_t{2})});
  const auto target = streamInterface();
  EXPECT_EQ(target->GetChannel(1), 1);
  EXPECT_EQ(com::call(stream(), "GetChannel", 1).toI4(), 2);
  EXPECT_EQ(target->GetChannel(1), 7);
  // Called only to mark the log as read; otherwise unread() would list these calls.
  host.calls();
  EXPECT_TRUE(host.unread().empty());
}

TEST_F(RecordingTest, UnreadNamesAnswersNoCallUsedAndCallsTheTestDidNotRead) {
  host.scriptSequence("Stream.LastValue", {Variant(std::int32_t{1}), Variant(std::int32_t{2}),
                                           Variant(std::int32_t{3})});
  const auto target = streamInterface();
  target->LastValue();
  host.calls();
  target->Id();
  // One of three answers was used, which leaves 2. Only Id was entered after calls(), so LastValue
  // is not listed as a call.
  EXPECT_EQ(host.unread(), (Calls{"script Stream.LastValue (2 left)", "call Stream.Id()"}));
  // Clears the log but not the scripts, so the two remaining answers are still there for the next
  // two calls.
  host.clearCalls();
  target->LastValue();
  target->LastValue();
  host.calls();
  EXPECT_TRUE(host.unread().empty());
}

TEST_F(RecordingTest, ScriptOfTheWrongKindFailsTheCallInTheLog) {
  // A text that is no number cannot be turned into the I4 that UsedChannels returns, so the
  // conversion fails the call.
  host.script("Stream.UsedChannels", Variant("many"));
  const auto target = streamInterface();
  // Drops the entry made by fetching the stream, leaving the failed call as the only record.
  host.clearCalls();
  EXPECT_THROW(target->UsedChannels(), com::Error);
  ASSERT_EQ(host.log().calls().size(), 1u);
  EXPECT_EQ(host.log().calls()[0].outcome, com::CallRecord::Outcome::Failed);
}

TEST_F(RecordingTest, WrongNumberOfArgumentsByNameFails) {
  // SetChannel takes exactly three arguments by name, and two are given.
  EXPECT_THROW(com::call(stream(), "SetChannel", std::int16_t{1}, std::int16_t{2}), com::Error);
  EXPECT_THROW(com::call(com::get(helper(), "Messages"), "Send", 9), com::Error);
}

}  // namespace
}  // namespace kelvo::testing
