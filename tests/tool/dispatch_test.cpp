// The tool window as the host reaches it by member name.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/error.h"
#include "platform/com/late_bound.h"
#include "tests/support/expect_error.h"
#include "tests/tool/tool_fixture.h"

namespace kelvo::testing {
namespace {

class ToolByName : public ToolTest {
 protected:
  // What the module information hands the host.
  com::Variant window{com::Ptr<IExternalWindow>(&tool)};
};

TEST_F(ToolByName, AnswersTheMembersOfBothInterfacesInAnyCase) {
  const com::Variant open = com::get(window, "ISOPEN");
  EXPECT_EQ(open.kind(), com::Variant::Kind::Bool);
  // The raw value is checked, not just the truth: a COM boolean is 0 or -1, and the host sees that
  // number.
  EXPECT_EQ(open.rawBool(), 0);

  const com::Variant loaded = com::call(window, "loadwindow");
  EXPECT_EQ(loaded.kind(), com::Variant::Kind::Bool);
  EXPECT_EQ(loaded.rawBool(), 0);
  EXPECT_EQ(com::get(window, "isOpen").rawBool(), -1);

  com::put(window, "WindowState", std::int32_t{2});
  const com::Variant state = com::get(window, "windowstate");
  EXPECT_EQ(state.kind(), com::Variant::Kind::I4);
  EXPECT_EQ(state.rawI4(), 2);

  com::call(window, "showWindow");
  EXPECT_TRUE(tool.isVisible());
  com::call(window, "hideWindow");
  EXPECT_FALSE(tool.isVisible());
  com::call(window, "unloadWindow");
  EXPECT_FALSE(tool.isLoaded());

  // The window is unloaded by now, so the view mode and the hooks have to work without it.
  com::put(window, "viewmode", std::int32_t{2});
  com::call(window, "ClearProjectData");
  com::call(window, "LoadProjectData");
  com::call(window, "SaveProjectData");
  const com::Variant ask = com::call(window, "AskToSaveProjectData");
  EXPECT_EQ(ask.kind(), com::Variant::Kind::Bool);
  EXPECT_EQ(ask.rawBool(), 0);
  EXPECT_EQ(code().viewMode, 2);
  // The boxes come in call order, the first from writing the view mode.
  EXPECT_EQ(boxTexts(boxes),
            (std::vector<std::string>{
                "ViewMode =2", "IKelvoTool_ClearProjectData()", "IKelvoTool_LoadProjectData()",
                "IKelvoTool_SaveProjectData()", "IKelvoTool_AskToSaveProjectData()"}));
}

TEST_F(ToolByName, WindowStateBeyondSixteenBitsOverflows) {
  EXPECT_TRUE(failsWith(com::codes::overflow, [&] {
    com::put(window, "WindowState", std::int32_t{70000});
  })) << "70000 was taken";
  // Writing a valid state loads the window, so this shows that the range is checked before the
  // load.
  EXPECT_FALSE(tool.isLoaded());
}

TEST_F(ToolByName, IsOneObjectWithBothInterfaces) {
  const com::Ptr<IExternalWindow> external(&tool);
  const com::Ptr<IKelvoTool> hooks = com::query<IKelvoTool>(external);
  ASSERT_TRUE(hooks);
  // The hooks pointer leads back to the same object the external pointer was made from, not to a
  // helper that merely forwards.
  EXPECT_EQ(static_cast<KelvoTestMain*>(hooks.get()), &tool);
  // COM identity: asking any interface of one object for Unknown gives the same pointer, which is
  // how a host tells whether two interfaces belong together.
  EXPECT_EQ(com::query<com::Unknown>(hooks).get(), com::query<com::Unknown>(external).get());
}

}  // namespace
}  // namespace kelvo::testing
