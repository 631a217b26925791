// The host objects as the plug-in reaches them: each call entered once in
// the one call log, by name or through the interface, and failing there
// when told to; devices answering from the rig.

#include "platform/com/late_bound.h"
#include "tests/host/host_fixture.h"

namespace kelvo::host::testing {
namespace {

using com::Variant;

class HostObjectsTest : public HostFixture {};

TEST_F(HostObjectsTest, CallsByNameAndThroughTheInterfaceAreEachEnteredOnce) {
  const auto plugin = addPlugin("A");
  // Drops whatever loading and initialising the plug-in entered, so the exact list below can begin
  // with the MyStream read that stream() makes.
  host.calls().clear();
  const Variant s = stream(plugin);
  com::call(s, "SetChannel", std::int32_t{4}, std::int32_t{9}, false);
  // The interface takes the flag as a 16-bit COM boolean, so -1 goes in here and the log shows
  // BOOL True, where the call by name passes a C++ false and shows BOOL False.
  com::require<IKelvoStream>(s.toObject())->SetChannel(4, 10, -1);
  EXPECT_EQ(
      host.calls().signatures(),
      (std::vector<std::string>{"Helper.MyStream()", "Stream.SetChannel(I4 4, I4 9, BOOL False)",
                                "Stream.SetChannel(I4 4, I4 10, BOOL True)"}));
}

TEST_F(HostObjectsTest, FailureOrderFailsTheMemberWhicheverWayItIsCalled) {
  const auto plugin = addPlugin("A");
  // Two failures are ordered. The call by name uses up one and the call through the interface the
  // other, so the third call goes through.
  host.calls().failMember("Stream", "UserInteraction", 2);
  const Variant s = stream(plugin);
  EXPECT_THROW(com::call(s, "UserInteraction"), com::Error);
  EXPECT_THROW(com::require<IKelvoStream>(s.toObject())->UserInteraction(), com::Error);
  EXPECT_NO_THROW(com::call(s, "UserInteraction"));
}

TEST_F(HostObjectsTest, DevicesAnswerFromTheRigWithAbsoluteChannels) {
  const auto plugin = addPlugin("A");
  const Variant helper(plugin->helper);
  const Variant devices = com::get(helper, "Devices");
  ASSERT_EQ(com::get(devices, "Count").toI4(),
            static_cast<std::int32_t>(host.rig().devices.size()));

  // The rig's fifth device is the RGB par at 10: Dimmer, Red, Green, Blue, Strobe.
  const auto par = com::require<HostDevice>(com::require<com::ICollection>(devices.toObject())
                                                ->item(Variant(std::int32_t{5}))
                                                .toObject());
  EXPECT_EQ(par->StartAddress(), 10);
  // Channel 5 of a device that starts at 10 has the absolute number 10 + 5 - 1 = 14.
  const ChannelInfo strobe = par->Channel(Variant(std::int16_t{5}));
  EXPECT_EQ(strobe.Number, 14);
  EXPECT_EQ(strobe.NoFade, -1);
  EXPECT_EQ(par->SpecialChannels().Dimmer.size(), 1u);
  // The par has five channels, so 6 lies just past its end and is refused.
  EXPECT_THROW(par->Channel(Variant(std::int16_t{6})), com::Error);

  // Asked by absolute number: 10 is the par's Dimmer and 11 its Red.
  EXPECT_TRUE(com::call(helper, "ChannelIsDimmer", std::int32_t{10}).toBool());
  EXPECT_FALSE(com::call(helper, "ChannelIsDimmer", std::int32_t{11}).toBool());
}

TEST_F(HostObjectsTest, DeviceRecordsAnswerByNameAsTheirFieldsInOrder) {
  const auto plugin = addPlugin("A");
  const Variant par = com::get(com::get(Variant(plugin->helper), "Devices"), "Item", 5);
  const auto dispatch = par.toDispatch();
  // A caller may keep these ids and call by number, so the test holds them to fixed values.
  EXPECT_EQ(dispatch->idOfName("Channel"), 1);
  EXPECT_EQ(dispatch->idOfName("SpecialChannels"), 15);
  EXPECT_EQ(dispatch->idOfName("StartAddress"), 16);

  const Variant strobe = com::get(par, "Channel", std::int16_t{5});
  // By name the record arrives as an array of values, not as a struct. Item 0 is the same absolute
  // number, 14, that the Number field gives through the interface.
  ASSERT_EQ(strobe.items().size(), 6u);
  EXPECT_EQ(strobe.items()[0].toI4(), 14);
  EXPECT_EQ(strobe.items()[4].rawBool(), -1);
  const Variant special = com::get(par, "SpecialChannels");
  ASSERT_EQ(special.items().size(), 7u);
  EXPECT_EQ(special.items()[0].items().size(), 1u);  // the one dimmer
}

TEST_F(HostObjectsTest, TranslatorTranslatesThePluginsTextsAndKeepsUnknownOnes) {
  const auto plugin = addPlugin("A");
  const Variant translator = com::get(Variant(plugin->helper), "Translator");
  EXPECT_EQ(com::call(translator, "Translate", "n\u00e4chster").toText(), "next");
  // A text without a translation comes back as it went in, neither emptied nor reported as an
  // error.
  EXPECT_EQ(com::call(translator, "Translate", "Unbekannt").toText(), "Unbekannt");
}

}  // namespace
}  // namespace kelvo::host::testing
