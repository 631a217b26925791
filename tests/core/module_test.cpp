// The plug-in as a host drives it: loaded by path, created through the
// module's class factory, its module information read, started with the
// recording host as helper, and called through each of its faces.

#include <string>
#include <vector>

#include "core/host_api/module_info.h"
#include "module/default_interface.h"
#include "platform/com/late_bound.h"
#include "tests/core/plugin_fixture.h"

namespace kelvo::testing {
namespace {

using com::Variant;
using Calls = std::vector<std::string>;

// The full log of one ModuleInfo read: 16 fixed entries from Create to SubscribedMessages, then 21
// Add calls, 37 in all. Entry n - 1 is call number n, which the failure test uses to find the step
// it made fail, so inserting an entry here shifts the numbers given there.
const Calls moduleInfoCalls = [] {
  Calls calls{
      "HostModuleInfo.Create()",
      "HostModuleInfo.Identifier(STR \"{b61b4c42-17ed-11da-94c7-00e08162165f}\")",
      "HostModuleInfo.Title(STR \"Plugin Test\")",
      "HostModuleInfo.Description(STR \"API Test 0.5\")",
      "HostModuleInfo.Author(STR \"Mira Holten\")",
      "HostModuleInfo.SettingA(I4 0)",
      "HostModuleInfo.SettingB(BOOL True)",
      "HostModuleInfo.SettingC(I4 2)",
      "HostModuleInfo.ShortName(STR \"KelvoTest\")",
      "HostModuleInfo.ToolWindow(OBJ)",
      "HostModuleInfo.SettingD(BOOL True)",
      "HostModuleInfo.CommandServer(OBJ)",
      "HostModuleInfo.SettingE(I4 0)",
      "HostModuleInfo.SettingF(BOOL True)",
      "HostModuleInfo.SettingG(BOOL True)",
      "HostModuleInfo.SubscribedMessages()",
  };
  // The order counts, because the log is compared as a whole vector. SubscribedMessages stands
  // once before the loop: the collection is fetched a single time and then filled.
  for (int code : {9, 15, 3, 22, 21, 14, 35, 17, 28, 25, 33, 23, 34, 4, 20, 30, 8, 7, 6, 29, 31})
    calls.push_back("SubscribedMessages.Add(I4 " + std::to_string(code) + ")");
  return calls;
}();

// Three options of three calls each follow the Create. The translator is asked of the helper again
// for every option, and the translated text is what AddOption receives.
const Calls firstOptionsCalls{
    "OptionList.Create()",
    "Helper.Translator()",
    "Translator.Translate(STR \"Activate Function\")",
    "OptionList.AddOption(&STR \"Activate Function\", &STR \"FUNCTION\")",
    "Helper.Translator()",
    "Translator.Translate(STR \"List Select\")",
    "OptionList.AddOption(&STR \"List Select\", &STR \"LISTSELECT\")",
    "Helper.Translator()",
    "Translator.Translate(STR \"Change Value\")",
    "OptionList.AddOption(&STR \"Change Value\", &STR \"VALUE\")",
};

using ModuleTest = LoadedPluginTest;

com::Ptr<ICommandServer> commandServerOf(const RecordedModuleInfo& info) {
  return com::require<ICommandServer>(info.value("CommandServer").toObject());
}

// One object goes through a host's sequence from ModuleInfo to calls after Term. The log is
// cleared between phases, so each comparison covers the calls of its own phase alone.
TEST_F(ModuleTest, HostDrivesThePlugInThroughItsInterfaces) {
  const com::Ptr<IKelvoPlugin> plugin = createPlugin();

  // The module information is complete before Init.
  const com::Ptr<HostModuleInfo> info = com::require<IKelvoModule>(plugin)->ModuleInfo();
  ASSERT_EQ(host.moduleInfos().size(), 1u);
  const RecordedModuleInfo& recorded = *host.moduleInfos()[0];
  // The object handed back is the very one the host's class made. The two pointers differ in type,
  // so their identities are compared.
  EXPECT_EQ(com::identity(info), com::identity(host.moduleInfos()[0]));
  EXPECT_EQ(host.calls(), moduleInfoCalls);
  const com::Ptr<com::Unknown> tool = recorded.value("ToolWindow").toObject();
  EXPECT_TRUE(com::query<IKelvoTool>(tool));
  EXPECT_TRUE(com::query<IExternalWindow>(tool));
  const com::Ptr<ICommandServer> server = commandServerOf(recorded);
  EXPECT_EQ(server->Name(), "KelvoInterfaceTest");
  // No box before Init, so the single box found after it must be Init's own.
  EXPECT_TRUE(boxes.boxes().empty());

  host.clearCalls();
  // These calls answer with 16-bit booleans, where -1 is True and 0 is False.
  EXPECT_EQ(init(*plugin), -1);
  EXPECT_EQ(boxes.boxes(), (std::vector<forms::Box>{{"KelvoTest", "Plugin init"}}));
  EXPECT_EQ(plugin->Enable(), -1);
  EXPECT_EQ(plugin->Disable(), 0);
  EXPECT_EQ(plugin->Configure(), 0);
  EXPECT_EQ(plugin->PluginName(), "KelvoInterfaceTest");
  EXPECT_EQ(com::require<_clsKelvoPlugIn>(plugin)->PluginName(), "KelvoInterfaceTest");
  std::int32_t msg = 9, arg1 = 1, arg2 = 0;
  // Code 9 is subscribed, but the monitor was never started, so the message causes neither a box
  // nor a host call.
  EXPECT_EQ(plugin->MessageHandle(msg, arg1, arg2), 0);
  EXPECT_EQ(boxes.boxes().size(), 1u);
  EXPECT_TRUE(host.calls().empty());

  // The command server reaches the host through the helper Init stored.
  server->GetFirstOptions();
  EXPECT_EQ(host.calls(), firstOptionsCalls);

  EXPECT_EQ(plugin->Term(), -1);
  EXPECT_EQ(boxes.boxes().back(), (forms::Box{"KelvoTest", "Plugin terminated"}));

  // After Term every call answers as before, through the same helper.
  host.clearCalls();
  // This server was handed out before Init, so it looks the helper up when it is called instead of
  // keeping one from its creation.
  server->GetFirstOptions();
  EXPECT_EQ(host.calls(), firstOptionsCalls);
  EXPECT_EQ(plugin->Enable(), -1);
  EXPECT_EQ(plugin->MessageHandle(msg, arg1, arg2), 0);
  host.clearCalls();
  com::require<IKelvoModule>(plugin)->ModuleInfo();
  // Another read repeats the whole sequence, Create included; nothing of the first read is reused
  // in the log.
  EXPECT_EQ(host.calls(), moduleInfoCalls);
}

TEST_F(ModuleTest, SubscribedCodesAre32BitIntegersInOrder) {
  // The plug-in and the returned pointer are temporaries, gone after this statement. The recording
  // host's own list keeps the information object alive for the checks below.
  com::require<IKelvoModule>(createPlugin())->ModuleInfo();
  const std::vector<Variant> codes = host.moduleInfos()[0]->subscribed();
  const std::vector<std::int32_t> expected{9,  15, 3, 22, 21, 14, 35, 17, 28, 25, 33,
                                           23, 34, 4, 20, 30, 8,  7,  6,  29, 31};
  // Stops the test on a mismatch, since the loop indexes expected by the size of codes and a
  // longer list would read past its end.
  ASSERT_EQ(codes.size(), expected.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i].kind(), Variant::Kind::I4) << i;
    EXPECT_EQ(codes[i].rawI4(), expected[i]) << i;
  }
}

TEST_F(ModuleTest, EachReadBuildsNewObjectsAroundTheOneToolWindow) {
  const com::Ptr<IKelvoModule> module = com::require<IKelvoModule>(createPlugin());
  const com::Ptr<HostModuleInfo> first = module->ModuleInfo();
  const com::Ptr<HostModuleInfo> second = module->ModuleInfo();

  // Both objects are still held here, so different identities cannot come from one address being
  // used twice.
  EXPECT_NE(com::identity(first), com::identity(second));
  const RecordedModuleInfo& a = *host.moduleInfos()[0];
  const RecordedModuleInfo& b = *host.moduleInfos()[1];
  EXPECT_NE(com::identity(commandServerOf(a)), com::identity(commandServerOf(b)));
  EXPECT_EQ(com::identity(a.value("ToolWindow").toObject()),
            com::identity(b.value("ToolWindow").toObject()));
  // A second plug-in object of the module hands out the same tool window.
  com::require<IKelvoModule>(createPlugin())->ModuleInfo();
  EXPECT_EQ(com::identity(host.moduleInfos()[2]->value("ToolWindow").toObject()),
            com::identity(a.value("ToolWindow").toObject()));
}

TEST_F(ModuleTest, PlugInKeepsNoReferenceToWhatItBuilt) {
  com::Ptr<HostModuleInfo> info = com::require<IKelvoModule>(createPlugin())->ModuleInfo();
  // Drops the test's own reference; with it the count below would be 2.
  info.reset();
  // The recording host's own list is all that holds the object, and the
  // object all that holds its collection.
  EXPECT_EQ(refsOf(host.moduleInfos()[0].get()), 1u);
  // A raw pointer is taken so that the test adds no reference of its own to the count. The
  // information object keeps the collection alive meanwhile.
  com::ICollection* subscribed = host.moduleInfos()[0]->SubscribedMessages().get();
  EXPECT_EQ(refsOf(subscribed), 1u);
}

struct FailingStep {
  const char* name;
  // Starts at 1, so step 10 is moduleInfoCalls[9], the ToolWindow entry.
  std::size_t callNumber;  // counted from the object's creation
};

// GoogleTest finds this by argument-dependent lookup and prints the step's name; otherwise it
// would print the struct's raw bytes.
void PrintTo(const FailingStep& step, std::ostream* os) {
  *os << step.name;
}

class ModuleInfoFailureTest : public LoadedPluginTest,
                              public ::testing::WithParamInterface<FailingStep> {};

TEST_P(ModuleInfoFailureTest, FailsTheReadAtThatStepAndReleasesTheHalfBuiltObject) {
  const com::Ptr<IKelvoModule> module = com::require<IKelvoModule>(createPlugin());
  // Set after the plug-in exists and just before the read, so that call 1 is the read's Create.
  host.log().failCallNumber(GetParam().callNumber);

  try {
    module->ModuleInfo();
    FAIL() << "ModuleInfo succeeded";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), com::codes::hostError);
  }
  const Calls calls = host.calls();
  // The failing call is itself logged and must be the last: after a failure the plug-in makes no
  // further host call, not even to go on with the remaining settings.
  ASSERT_EQ(calls.size(), GetParam().callNumber);
  EXPECT_EQ(calls.back(), moduleInfoCalls[GetParam().callNumber - 1]);
  // When Create is the failing step there may be no object to look at. Otherwise a count of 1
  // means just the host's list holds it, so the plug-in let go of its reference while the error
  // passed through.
  if (!host.moduleInfos().empty()) {
    EXPECT_EQ(refsOf(host.moduleInfos()[0].get()), 1u);
  }
}

// The steps cover creation, plain values, both handed-out objects, the last setting, the
// collection and the middle of the Add loop. FifthAdd is 16 fixed calls plus 5, so call 21, which
// adds code 21.
INSTANTIATE_TEST_SUITE_P(Steps, ModuleInfoFailureTest,
                         ::testing::Values(FailingStep{"Create", 1}, FailingStep{"Title", 3},
                                           FailingStep{"ToolWindow", 10},
                                           FailingStep{"CommandServer", 12},
                                           FailingStep{"SettingG", 15},
                                           FailingStep{"SubscribedMessages", 16},
                                           FailingStep{"FifthAdd", 21}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same members as above, reached late bound through IDispatch, where result types matter as
// well as values.
TEST_F(ModuleTest, EveryMemberAnswersByName) {
  const Variant plugin(createPlugin());
  const com::Ptr<com::IDispatch> face = plugin.toDispatch();

  // The lower-case spelling must find the member too, as names are matched without regard to case.
  EXPECT_EQ(face->idOfName("pluginname"), DISPID_PluginName);
  EXPECT_EQ(face->invoke(DISPID_PluginName, com::CallKind::PropertyGet, {}).toText(),
            "KelvoInterfaceTest");
  EXPECT_EQ(com::call(plugin, "Enable").rawBool(), -1);
  // The kind is checked because a numeric 0 would be a different result to a late-bound caller
  // than a Boolean False.
  EXPECT_EQ(com::call(plugin, "Disable").kind(), Variant::Kind::Bool);
  EXPECT_EQ(com::call(plugin, "Disable").rawBool(), 0);
  EXPECT_EQ(com::call(plugin, "Configure").rawBool(), 0);

  // Arguments go by reference, so each needs a named Variant that lives through the call.
  Variant title("Lumivar"), file(modulePath), helper(host.helper());
  EXPECT_EQ(com::call(plugin, "Init", com::ref(title), com::ref(file), com::ref(helper)).rawBool(),
            -1);
  EXPECT_EQ(boxes.boxes().back().text, "Plugin init");
  Variant msg(std::int32_t{9}), arg1(std::int32_t{1}), arg2(std::int32_t{0});
  const Variant handled =
      com::call(plugin, "MessageHandle", com::ref(msg), com::ref(arg1), com::ref(arg2));
  // Unlike the Boolean members, MessageHandle answers a 32-bit integer.
  EXPECT_EQ(handled.kind(), Variant::Kind::I4);
  EXPECT_EQ(handled.rawI4(), 0);

  const Variant info = com::get(plugin, "ModuleInfo");
  EXPECT_EQ(com::identity(info.toObject()), com::identity(host.moduleInfos()[0]));
  // The helper stored by name is the one the command server now uses.
  host.clearCalls();
  commandServerOf(*host.moduleInfos()[0])->GetFirstOptions();
  EXPECT_EQ(host.calls(), firstOptionsCalls);

  EXPECT_EQ(com::call(plugin, "Term").rawBool(), -1);
  EXPECT_EQ(boxes.boxes().back().text, "Plugin terminated");
}

}  // namespace
}  // namespace kelvo::testing
