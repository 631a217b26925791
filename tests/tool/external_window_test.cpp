// The host's control of the tool window: the name test over the loaded
// windows, what the members leave alone, and the window state's errors.

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "platform/com/error.h"
#include "tests/support/expect_error.h"
#include "tests/tool/tool_fixture.h"

namespace kelvo::testing {
namespace {

// A window of the module with a name of the test's choosing.
class NamedForm : public forms::Form {
 public:
  // Joins the module's own list of loaded forms, which is where isOpen() looks for the name.
  explicit NamedForm(std::string name) : forms::Form(loadedForms(), std::move(name)) {}

 protected:
  void createControls(QWidget*) override {}
};

TEST_F(ToolTest, IsOpenWhileHiddenByExitButNotOnceUnloadedOrClosed) {
  tool.show();
  tool.kelvo_exit->click();
  // Exit only hides the window; it stays loaded, and isOpen() answers for loaded, not for visible.
  EXPECT_EQ(external.isOpen(), -1);

  external.unloadWindow();
  EXPECT_EQ(external.isOpen(), 0);

  // The load has to come first, since showWindow() does nothing while no window of that name is
  // loaded.
  external.loadWindow();
  external.showWindow();
  closeByTitleBar(tool);
  EXPECT_EQ(external.isOpen(), 0);

  // The window object stays and loads afresh.
  EXPECT_EQ(external.loadWindow(), 0);
  EXPECT_EQ(external.isOpen(), -1);
  // Storage is disabled in the design, so the fresh load has the designed state again.
  EXPECT_FALSE(tool.kelvo_storage->isEnabled());
}

struct NameCase {
  const char* name;
  bool counts;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << '"' << c.name << '"';
}

class ToolWindowName : public ToolTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ToolWindowName, CountsWhenEqualIgnoringCase) {
  // The tool window itself is not loaded here, so an answer of -1 can come only from this form's
  // name.
  NamedForm other(GetParam().name);
  other.load();
  EXPECT_EQ(external.isOpen(), GetParam().counts ? -1 : 0);
  other.unload();
}

// The whole name has to match: a trailing blank, a missing last letter or another window's name
// does not count.
INSTANTIATE_TEST_SUITE_P(Names, ToolWindowName,
                         ::testing::Values(NameCase{"kelvotestmain", true},
                                           NameCase{"KELVOTESTMAIN", true},
                                           NameCase{"KelvoTestMain ", false},
                                           NameCase{"KelvoTestMai", false},
                                           NameCase{"KelvoTestMessages", false}));

// The host's members go by the name alone: a loaded window that bears it
// stands for the tool window.
TEST_F(ToolTest, AWindowNamedLikeTheToolWindowStandsForIt) {
  NamedForm standIn("kelvoTESTmain");
  standIn.load();

  external.loadWindow();
  EXPECT_FALSE(tool.isLoaded());

  // The same test lets showWindow() go ahead, but it acts on the real window and loads it on the
  // way.
  external.showWindow();
  EXPECT_TRUE(tool.isVisible());

  external.unloadWindow();
  EXPECT_FALSE(tool.isLoaded());
  EXPECT_TRUE(standIn.isLoaded());
  standIn.unload();
}

TEST_F(ToolTest, LeavesTheWindowsOpenedFromItAlone) {
  tool.show();
  tool.kelvo_messages->click();
  tool.kelvo_others->click();
  // Shown directly, because the Project button would first read the host's project and fail
  // without a host.
  theWindow<KelvoTestProject>().show();

  tool.kelvo_exit->click();
  external.unloadWindow();

  EXPECT_FALSE(tool.isLoaded());
  EXPECT_TRUE(theWindow<KelvoTestMessages>().isVisible());
  EXPECT_TRUE(theWindow<KelvoTestOthers>().isVisible());
  EXPECT_TRUE(theWindow<KelvoTestProject>().isVisible());
}

TEST_F(ToolTest, WindowStateTakesEachStateTheWindowKnows) {
  // The first write finds the window unloaded and loads it; the check after the loop shows that no
  // write makes it visible.
  for (std::int32_t state : {2, 1, 0}) {
    external.WindowState(state);
    EXPECT_EQ(external.WindowState(), state);
  }
  EXPECT_FALSE(tool.isVisible());
}

struct BadState {
  std::int32_t value;
  std::int32_t error;
};

void PrintTo(const BadState& s, std::ostream* os) {
  *os << s.value;
}

class ToolWindowBadState : public ToolTest, public ::testing::WithParamInterface<BadState> {
 protected:
  void expectRefused() {
    EXPECT_TRUE(failsWith(GetParam().error, [&] { external.WindowState(GetParam().value); }))
        << "WindowState " << GetParam().value << " was taken";
  }
};

TEST_P(ToolWindowBadState, FailsAndLeavesAnUnloadedWindowUnloaded) {
  expectRefused();
  EXPECT_FALSE(tool.isLoaded());
}

TEST_P(ToolWindowBadState, FailsAndKeepsTheState) {
  tool.show();
  // State 2 differs from the 0 a fresh window has, so a refused write that reset the state would
  // be noticed.
  external.WindowState(2);
  expectRefused();
  EXPECT_EQ(external.WindowState(), 2);
  EXPECT_TRUE(tool.isVisible());
}

// The 16-bit range is tested before the value: 32768 and -32769 just miss it and overflow, while
// 32767 fits and is refused as a state. 3 and -1 lie right beside the valid 0 to 2.
INSTANTIATE_TEST_SUITE_P(Values, ToolWindowBadState,
                         ::testing::Values(BadState{70000, com::codes::overflow},
                                           BadState{32768, com::codes::overflow},
                                           BadState{-32769, com::codes::overflow},
                                           BadState{32767, com::codes::invalidPropertyValue},
                                           BadState{3, com::codes::invalidPropertyValue},
                                           BadState{-1, com::codes::invalidPropertyValue}));

}  // namespace
}  // namespace kelvo::testing
