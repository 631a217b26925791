// The host objects the plug-in creates or is handed, and their lifetime.

#include <gtest/gtest.h>

#include <array>

#include "platform/com/class_table.h"
#include "platform/com/late_bound.h"
#include "platform/com/module_count.h"
#include "tests/support/recording_host.h"

namespace kelvo::testing {
namespace {

using com::Variant;
using Calls = std::vector<std::string>;

TEST(HostObjects, ModuleInfoKeepsWhatWasPutAndRecordsEachPut) {
  // The host must exist before createInstance: the class table has these class ids only while a
  // host lives, as the last test checks.
  RecordingHost host;
  const auto info = com::createInstance<HostModuleInfo>(CLSID_HostModuleInfo);
  const auto server = com::make<com::Collection>();
  info->Title("Plugin Test");
  // True is -1 in the component model's 16-bit boolean, so the log shows BOOL True while the
  // stored raw value stays -1.
  info->SettingB(-1);
  info->SettingC(2);
  info->ToolWindow(com::Ptr<com::Unknown>(server->unknown()));
  // Fetching the collection is a call of its own, so one add leaves two log entries: the
  // SubscribedMessages getter, then Add under the collection's name.
  info->SubscribedMessages()->add(Variant(std::int32_t{9}));
  info->SubscribedMessages()->add(Variant(std::int32_t{15}));

  EXPECT_EQ(host.calls(), (Calls{
                              "HostModuleInfo.Create()",
                              "HostModuleInfo.Title(STR \"Plugin Test\")",
                              "HostModuleInfo.SettingB(BOOL True)",
                              "HostModuleInfo.SettingC(I4 2)",
                              "HostModuleInfo.ToolWindow(OBJ)",
                              "HostModuleInfo.SubscribedMessages()",
                              "SubscribedMessages.Add(I4 9)",
                              "HostModuleInfo.SubscribedMessages()",
                              "SubscribedMessages.Add(I4 15)",
                          }));
  const RecordedModuleInfo& recorded = *host.moduleInfos().at(0);
  EXPECT_EQ(recorded.value("SettingB").rawBool(), -1);
  // Objects are compared by identity, since one object may be reached through different interface
  // pointers.
  EXPECT_EQ(com::identity(recorded.value("ToolWindow").toObject()), server->unknown());
  EXPECT_EQ(recorded.value("ShortName").toText(), "");  // never put
  ASSERT_EQ(recorded.subscribed().size(), 2u);
  EXPECT_EQ(recorded.subscribed()[1].kind(), Variant::Kind::I4);
  // Reading a property back is also a logged call, so it comes after the log has been compared.
  EXPECT_EQ(info->SettingC(), 2);
}

TEST(HostObjects, OptionListAnswersItsDefaultInterfaceAndKeepsOptionsInOrder) {
  RecordingHost host;
  // Asks the class table for the default interface by its id, the way a caller without the
  // OptionList type would, and only then queries for OptionList.
  const auto created = com::Ptr<com::Unknown>::adopt(static_cast<com::Unknown*>(
      com::ClassTable::process().createInstance(CLSID_OptionList, IID_OptionListDefault)));
  const auto list = com::require<OptionList>(created);
  // Named variables are needed because AddOption takes its arguments by reference, which the log
  // marks with &.
  Variant caption("On"), key("1");
  list->AddOption(caption, key);
  Variant off("Off"), zero(std::int16_t{0});
  list->AddOption(off, zero);

  // Entry 0 comes from creating the list, so the first AddOption is entry 1.
  EXPECT_EQ(host.calls().at(1), "OptionList.AddOption(&STR \"On\", &STR \"1\")");
  EXPECT_EQ(list->Count(), 2);
  // Options are numbered from 1, and a key keeps the type it was given: the 16-bit zero is not
  // turned into text. With two options, Caption(3) is out of range and throws.
  EXPECT_EQ(list->Key(2).kind(), Variant::Kind::I2);
  ASSERT_EQ(host.optionLists().at(0)->options().size(), 2u);
  EXPECT_EQ(host.optionLists()[0]->options()[1].caption.toText(), "Off");
  EXPECT_THROW(list->Caption(3), com::Error);
}

TEST(HostObjects, DevicesAnswerTheirFieldsInTheCollectionsOrder) {
  RecordingHost host;
  ChannelInfo pan;
  pan.Number = 1;
  pan.ChannelName = "Pan";
  SpecialChannelInfo special;
  special.Dimmer = {Variant(std::int32_t{6})};
  // The device claims two channels but has a record for only one, so asking for channel 2 below
  // yields a blank record instead of an error.
  host.addDevice({.name = "Spot",
                  .channelCount = 2,
                  .startAddress = 17,
                  .invertedPan = 5,
                  .channels = {pan},
                  .special = special});
  host.addDevice({.name = "Wash"});
  const Variant devices = com::get(Variant(host.helper()), "Devices");
  EXPECT_EQ(com::get(devices, "Count").toI4(), 2);

  // Walking the collection goes through its enumerator, which is logged as a single _NewEnum call
  // however many devices it yields.
  const auto all = com::require<com::ICollection>(devices.toObject())->items();
  ASSERT_EQ(all.size(), 2u);
  const auto spot = com::require<HostDevice>(all[0].toObject());
  EXPECT_EQ(spot->Name(), "Spot");
  EXPECT_EQ(spot->InvertedPan(), 5);
  EXPECT_EQ(spot->StartAddress(), 17);
  EXPECT_EQ(spot->Channel(Variant(std::int16_t{1})).ChannelName, "Pan");
  EXPECT_EQ(spot->Channel(Variant(std::int16_t{2})).Number, 0);  // past the last record
  EXPECT_EQ(spot->SpecialChannels().Dimmer.at(0).toI4(), 6);
  EXPECT_EQ(com::require<HostDevice>(all[1].toObject())->Name(), "Wash");

  // Entries 0 to 2 are the helper's Devices, Count and _NewEnum. Name, InvertedPan and
  // StartAddress take 3 to 5, so the first Channel call is entry 6.
  const Calls calls = host.calls();
  EXPECT_EQ(calls.at(2), "Devices._NewEnum()");
  EXPECT_EQ(calls.at(6), "HostDevice.Channel(I2 1)");
}

// The device's members as the plug-in numbers them: by position, from 1.
constexpr std::array<const char*, 16> deviceMembers{
    "Channel", "ChannelCount", "ChannelValue",    "Comment",      "CurrentScene", "DeviceType",
    "DDF",     "Id",           "InvertedPan",     "InvertedTilt", "Name",         "Number",
    "Patched", "Selected",     "SpecialChannels", "StartAddress"};

TEST(HostObjects, DeviceAnswersEveryMemberByNameAtItsPosition) {
  RecordingHost host;
  ChannelInfo tilt{
      .Number = 18, .MaxVal = 255, .ChannelName = "Tilt", .NoFade = true, .Action = {}};
  host.addDevice({.name = "Spot",
                  .channels = {tilt},
                  .special = {.Dimmer = {}, .Gobo = {}, .Color = {}, .Pan = 17}});
  // Item counts from 1, so this is the only device, held through IDispatch to reach its members by
  // name.
  const auto device = com::require<com::IDispatch>(
      com::get(com::get(Variant(host.helper()), "Devices"), "Item", std::int32_t{1}).toObject());
  // Index 0, Channel, must have id 1 and index 15, StartAddress, id 16. Reordering the table
  // breaks this check.
  for (std::size_t i = 0; i < deviceMembers.size(); ++i) {
    EXPECT_EQ(device->idOfName(deviceMembers[i]), static_cast<com::DispId>(i + 1))
        << deviceMembers[i];
  }

  // The records answer their fields in order.
  const Variant channel = com::get(Variant(device), "Channel", std::int16_t{1});
  // By name, a record arrives as a list of values in field order: item 0 is Number, item 3
  // ChannelName and item 4 NoFade, whose true reads as -1.
  ASSERT_EQ(channel.items().size(), 6u);
  EXPECT_EQ(channel.items()[0].toI4(), 18);
  EXPECT_EQ(channel.items()[3].toText(), "Tilt");
  EXPECT_EQ(channel.items()[4].rawBool(), -1);
  const Variant special = com::get(Variant(device), "SpecialChannels");
  ASSERT_EQ(special.items().size(), 7u);
  EXPECT_EQ(special.items()[3].toI4(), 17);

  // A script answers a record in that form, through the interface too.
  host.script("HostDevice.Channel",
              Variant(std::vector<Variant>{Variant(std::int32_t{40}), Variant(std::uint8_t{0}),
                                           Variant(std::uint8_t{9}), Variant("Zoom"),
                                           Variant(false), Variant("")}));
  // Channel 3 lies past the single record, so the 40 can only come from the script, whose list is
  // turned back into a ChannelInfo for the typed interface.
  const ChannelInfo zoom = com::require<HostDevice>(device)->Channel(Variant(std::int16_t{3}));
  EXPECT_EQ(zoom.Number, 40);
  EXPECT_EQ(zoom.ChannelName, "Zoom");
  // A new script replaces the earlier one for the same member. A plain text cannot be read as a
  // record, so the typed call throws.
  host.script("HostDevice.Channel", Variant("no record"));
  EXPECT_THROW(com::require<HostDevice>(device)->Channel(Variant(std::int16_t{3})), com::Error);
}

TEST(HostObjects, HostObjectsAreNotCountedAsTheModulesOwn) {
  // The count is taken before the host exists and compared while the host, module information and
  // command are still alive, so a match cannot come from objects already released.
  const long before = com::moduleCount().objects();
  RecordingHost host;
  host.addDevice({});
  const auto info = com::createInstance<HostModuleInfo>(CLSID_HostModuleInfo);
  info->SubscribedMessages();
  const auto command = com::require<IKelvoCommands>(host.helper())
                           ->CommandManager()
                           ->CreateCommand("", "", "", 0, 0);
  EXPECT_EQ(com::moduleCount().objects(), before);
}

TEST(HostObjects, HelperOutlivingItsHostStillAnswersAndClassesAreGone) {
  com::Ptr<com::IDispatch> helper;
  {
    RecordingHost host;
    helper = host.helper();
    host.script("Project.Name", Variant("Show"));
    // Builds a reference cycle: the shared state lists the module information, which keeps the
    // helper, which holds the state. The host breaks it by dropping its lists when it goes.
    com::createInstance<HostModuleInfo>(CLSID_HostModuleInfo)
        ->ToolWindow(com::Ptr<com::Unknown>(helper.get()));
  }
  EXPECT_FALSE(com::ClassTable::process().has(CLSID_HostModuleInfo));
  EXPECT_FALSE(com::ClassTable::process().has(CLSID_OptionList));
  // The kept helper still reaches its project, but the script answering "Show" went with the host,
  // so the default empty name comes back.
  EXPECT_EQ(com::get(com::get(Variant(helper), "Project"), "Name").toText(), "");
}

}  // namespace
}  // namespace kelvo::testing
