// The host calls of Get, Set and Reset, in order and with their argument
// kinds, what the window shows of the answers, and a failing call ending
// the click at its step.

#include <ostream>
#include <string>
#include <vector>

#include "platform/com/call_log.h"
#include "tests/devices/mixer_fixture.h"

namespace kelvo::testing {
namespace {

// The COMMON band's six reads, each through a fresh MyStream.
const std::vector<std::string> commonReads = {
    "Helper.MyStream()", "Stream.UsedChannels()", "Helper.MyStream()", "Stream.LastChannel()",
    "Helper.MyStream()", "Stream.Id()",           "Helper.MyStream()", "Stream.guid()",
    "Helper.MyStream()", "Stream.LastValue()",    "Helper.MyStream()", "Stream.Name()"};

// Takes the list by value, so the case table stays unchanged while the twelve common calls are
// appended to the copy.
std::vector<std::string> thenCommon(std::vector<std::string> calls) {
  calls.insert(calls.end(), commonReads.begin(), commonReads.end());
  return calls;
}

// The case tables name a button by this enum because they are built before any window exists;
// button() finds the control at the moment of the click.
enum class Button { Get, Set, Reset };

QPushButton* button(KelvoTestMixer& w, Button b) {
  return b == Button::Get   ? w.getValue.get()
         : b == Button::Set ? w.SetValue.get()
                            : w.resetValue.get();
}

// One click and the picks made before it. The rows use designated initializers, which must follow
// the order of these fields, so moving a field means reordering the rows too.
struct Case {
  const char* name;
  const char* readChannel = nullptr;  // pick in Channel1, none when null
  const char* setChannel = nullptr;   // pick in channel2
  const char* setValue = nullptr;     // pick in myvalue
  // Makes Set and Reset call UserInteraction, on a MyStream of its own, before their main call;
  // Get ignores it.
  bool userInt = false;
  Button button = Button::Get;
  std::vector<std::string> calls;  // before the COMMON band's reads
};

// A channel goes to the host as the number shown, so the last entry, at index 511, is passed as
// 512, and no pick as 0. A value equals its index, so no pick is passed as -1. The last argument
// of SetChannel is True with and without the check box.
const Case cases[] = {
    {.name = "GetAsksStreamThenHost",
     .readChannel = "7",
     .calls = {"Helper.MyStream()", "Stream.GetChannel(I2 7)", "Helper.ChannelGetValue(I2 7)"}},
    {.name = "GetWithNothingPickedAsksForChannel0",
     .calls = {"Helper.MyStream()", "Stream.GetChannel(I2 0)", "Helper.ChannelGetValue(I2 0)"}},
    {.name = "GetNeverClaimsUserInteraction",
     .readChannel = "512",
     .setChannel = "3",
     .userInt = true,
     .calls = {"Helper.MyStream()", "Stream.GetChannel(I2 512)", "Helper.ChannelGetValue(I2 512)"}},
    {.name = "SetTheLastEntries",
     .readChannel = "7",
     .setChannel = "512",
     .setValue = "255",
     .button = Button::Set,
     .calls = {"Helper.MyStream()", "Stream.SetChannel(I2 512, I2 255, BOOL True)"}},
    {.name = "SetWithUserInteraction",
     .setChannel = "1",
     .setValue = "0",
     .userInt = true,
     .button = Button::Set,
     .calls = {"Helper.MyStream()", "Stream.UserInteraction()", "Helper.MyStream()",
               "Stream.SetChannel(I2 1, I2 0, BOOL True)"}},
    {.name = "SetWithNoValuePickedPassesMinus1",
     .setChannel = "5",
     .button = Button::Set,
     .calls = {"Helper.MyStream()", "Stream.SetChannel(I2 5, I2 -1, BOOL True)"}},
    {.name = "SetWithNothingPicked",
     .button = Button::Set,
     .calls = {"Helper.MyStream()", "Stream.SetChannel(I2 0, I2 -1, BOOL True)"}},
    {.name = "ResetWithoutUserInteraction",
     .readChannel = "7",
     .setChannel = "300",
     .setValue = "20",
     .button = Button::Reset,
     .calls = {"Helper.MyStream()", "Stream.ResetChannel(I2 300)"}},
    {.name = "ResetWithUserInteraction",
     .setChannel = "512",
     .userInt = true,
     .button = Button::Reset,
     .calls = {"Helper.MyStream()", "Stream.UserInteraction()", "Helper.MyStream()",
               "Stream.ResetChannel(I2 512)"}},
    {.name = "ResetWithNothingPicked",
     .button = Button::Reset,
     .calls = {"Helper.MyStream()", "Stream.ResetChannel(I2 0)"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. A
// failure then prints the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class MixerCalls : public MixerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MixerCalls, InOrderWithTheirKinds) {
  const Case& c = GetParam();
  if (c.readChannel) pick(w.Channel1, c.readChannel);
  if (c.setChannel) pick(w.channel2, c.setChannel);
  if (c.setValue) pick(w.myvalue, c.setValue);
  if (c.userInt) click(w.userInt);
  // The box is toggled by a click, so its state is checked before relying on it. The empty log
  // after it proves that picking and ticking call nothing, so the calls compared below all come
  // from the button.
  ASSERT_EQ(w.userInt->isChecked(), c.userInt);
  ASSERT_TRUE(host.calls().empty());

  click(button(w, c.button));
  EXPECT_EQ(host.calls(), thenCommon(c.calls));
  EXPECT_TRUE(boxes.boxes().empty());
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Clicks, MixerCalls, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

class MixerAnswers : public MixerTest {
 protected:
  void SetUp() override {
    // The base goes first: it resets the shared state, loads the window and puts the host's helper
    // in place.
    MixerTest::SetUp();
    host.script("Stream.GetChannel", com::Variant(std::int32_t{200}));
    host.script("Helper.ChannelGetValue", com::Variant(std::int16_t{0}));
    host.script("Stream.UsedChannels", com::Variant(std::int32_t{3}));
    host.script("Stream.LastChannel", com::Variant(std::int32_t{512}));
    host.script("Stream.Id", com::Variant(std::int32_t{2}));
    host.script("Stream.guid", com::Variant("{6B0A57E0-5D1C-4E2B-9F3A-000000000002}"));
    host.script("Stream.LastValue", com::Variant(std::int32_t{255}));
    host.script("Stream.Name", com::Variant("KelvoTest"));
  }

  // Ordered as common() returns the labels, not as the host is asked: LastChannel is read second
  // but stands fourth here.
  const std::vector<std::string> answered = {"3",   "2",   "{6B0A57E0-5D1C-4E2B-9F3A-000000000002}",
                                             "512", "255", "KelvoTest"};
};

TEST_F(MixerAnswers, EachClickShowsTheAnswersAsText) {
  pick(w.Channel1, "12");
  click(w.getValue);
  EXPECT_EQ(text(w.value), "200");
  EXPECT_EQ(text(w.value2), "0");
  EXPECT_EQ(common(), answered);

  // Set and Reset refresh the COMMON band only, reading each property once
  // a click; INFO keeps the last Get.
  host.scriptSequence("Stream.Name", {com::Variant("renamed"), com::Variant("again")});
  // One answer for each of the two clicks. A second read within the Set click would use up the
  // answer meant for Reset, and a click that skipped the read would leave one in unread().
  host.scriptSequence("Stream.UsedChannels",
                      {com::Variant(std::int32_t{1}), com::Variant(std::int32_t{0})});
  click(w.SetValue);
  EXPECT_EQ(text(w.myName), "renamed");
  EXPECT_EQ(text(w.usedCh), "1");
  click(w.resetValue);
  EXPECT_EQ(text(w.myName), "again");
  EXPECT_EQ(text(w.usedCh), "0");
  EXPECT_EQ(text(w.value), "200");
  // Get makes 3 calls of its own and 12 common ones; Set and Reset make 2 and 12 each, as the
  // check box is off. That is 15 + 28 = 43.
  EXPECT_EQ(host.calls().size(), (3 + 12) + 2 * (2 + 12));
  EXPECT_EQ(host.unread(), std::vector<std::string>{});
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MixerAnswers, AFailingCallEndsTheClickAndKeepsWhatItShowedSoFar) {
  struct Failure {
    const char* object;
    const char* member;
    Button button;
    std::vector<std::string> shownInfo;    // value, value2 afterwards
    std::vector<std::string> shownCommon;  // the COMMON band afterwards
    // Includes the failing call itself, so a failure of the very first call counts 1.
    std::size_t callsMade;
  };
  const std::vector<std::string> none(6, "");
  // UsedChannels and LastChannel are read before Id, so their labels, first and fourth in
  // common(), are already filled when Id fails.
  const std::vector<std::string> upToId = {"3", "", "", "512", "", ""};
  std::vector<std::string> allButName = answered;
  allButName.back().clear();
  // The counts follow the call order. Id is the sixth common call, after Get's own three: 3 + 6 =
  // 9. With the check box on, Set and Reset make four calls of their own, so UserInteraction is
  // call 2 and SetChannel call 4. Name is the last common read, hence 4 + 12 = 16.
  const Failure failures[] = {
      {"Helper", "MyStream", Button::Get, {"", ""}, none, 1},
      {"Helper", "ChannelGetValue", Button::Get, {"200", ""}, none, 3},
      {"Stream", "Id", Button::Get, {"200", "0"}, upToId, 3 + 6},
      {"Stream", "UserInteraction", Button::Set, {"", ""}, none, 2},
      {"Stream", "SetChannel", Button::Set, {"", ""}, none, 4},
      {"Stream", "ResetChannel", Button::Reset, {"", ""}, none, 4},
      {"Stream", "Name", Button::Reset, {"", ""}, allButName, 4 + 12},
  };
  pick(w.Channel1, "12");
  // Ticked once, outside the loop, because another click would untick it; the Set and Reset rows
  // need it on.
  click(w.userInt);
  for (const Failure& f : failures) {
    SCOPED_TRACE(std::string(f.object) + "." + f.member);
    // A failed click leaves later labels as they were, so they are emptied by hand; otherwise text
    // from the previous row would pass for text written in this one.
    for (QLabel* label : {w.value.get(), w.value2.get(), w.usedCh.get(), w.Id.get(), w.guid.get(),
                          w.lastCh.get(), w.lastVal.get(), w.myName.get()})
      label->clear();
    host.clearCalls();
    boxes.clear();
    // The failure must not outlast its row: MyStream fails in the first one and has to answer in
    // those that follow.
    host.log().failMember(f.object, f.member);

    click(button(w, f.button));
    EXPECT_EQ(boxTexts(boxes),
              std::vector<std::string>{std::string("Host error in ") + f.object + "." + f.member});
    EXPECT_EQ(host.calls().size(), f.callsMade);
    EXPECT_EQ((std::vector<std::string>{text(w.value), text(w.value2)}), f.shownInfo);
    EXPECT_EQ(common(), f.shownCommon);
  }
}

TEST_F(MixerTest, BeforeInitAClickSaysTheHelperIsNotSet) {
  // Replaces the helper that SetUp installed with an empty Variant. Each click then ends in one
  // box of its own and reaches no host object.
  code().pluginHelper = com::Variant();
  click(w.SetValue);
  click(w.getValue);
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>(2, "Object variable not set"));
  EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace kelvo::testing
