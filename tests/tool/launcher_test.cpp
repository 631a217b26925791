// The three windows in their designed state and the launcher's buttons.

#include <string>
#include <vector>

#include <QPushButton>

#include "tests/support/recording_host.h"
#include "tests/support/window_design.h"
#include "tests/tool/tool_fixture.h"

namespace kelvo::testing {
namespace {

// The designed controls of the three windows, as their design tables give them.
const DesignedWindow toolWindow = {"Kelvo Schnittstellen Test", 3732, 7404};
// The numbers are left, top, width and height in twips; a row that ends there is enabled and has
// the form's font. Buttons follow each other every 600 twips, and Exit ends at 6840 + 372 = 7212,
// inside the window's 7404. A control added to the window needs a row here, or expectDesign
// reports it.
const std::vector<DesignedControl> toolControls = {
    {"titel", Kind::Label, "Kelvo Plugin Interface Test", 0, 0, 3732, 372, true,
     DesignFont{"MS Sans Serif", 12, true}},
    {"kelvo_devices", Kind::Button, "Devices", 240, 600, 3252, 372},
    {"kelvo_messages", Kind::Button, "Messages", 240, 1200, 3252, 372},
    {"kelvo_project", Kind::Button, "Project", 240, 1800, 3252, 372},
    {"kelvo_mixerchannel", Kind::Button, "MixerChannel", 240, 2400, 3252, 372},
    {"kelvo_storage", Kind::Button, "Storage", 240, 3000, 3252, 372, false},
    {"kelvo_scenes", Kind::Button, "Scenes", 240, 3600, 3252, 372, false},
    {"kelvo_effects", Kind::Button, "Effects", 240, 4200, 3252, 372, false},
    {"kelvo_commands", Kind::Button, "Commands", 240, 4800, 3252, 372},
    {"kelvo_control", Kind::Button, "Controls (Midi In, DMX In, ...)", 240, 5400, 3252, 372, false},
    {"kelvo_others", Kind::Button, "Other", 240, 6000, 3252, 372},
    {"Line1", Kind::Line, nullptr, 240, 6600, 3240, 0},
    {"kelvo_exit", Kind::Button, "Exit", 240, 6840, 3252, 372},
};

const DesignedWindow projectWindow = {"Kelvo-Project", 6060, 2196};
// An empty string for a text box means that it must load empty. Both boxes end at the same right
// edge: 1560 + 4332 and 240 + 5652 are both 5892.
const std::vector<DesignedControl> projectControls = {
    {"Label1", Kind::Label, "ProjectName:", 240, 240, 1092, 252},
    {"projectname", Kind::TextBox, "", 1560, 240, 4332, 288},
    {"Label2", Kind::Label, "ProjectFileName:", 240, 600, 1332, 252},
    {"filename", Kind::TextBox, "", 240, 960, 5652, 288},
    {"Line1", Kind::Line, nullptr, 240, 1440, 5640, 0},
    {"Command1", Kind::Button, "Close", 240, 1680, 5652, 372},
};

const DesignedWindow othersWindow = {"Kelvo-Others", 2424, 2952};
// The rule is 12 twips narrower than the buttons, as in the project window.
const std::vector<DesignedControl> othersControls = {
    {"perftest", Kind::Button, "Performance Test", 240, 240, 1932, 372},
    {"Line1", Kind::Line, nullptr, 240, 2160, 1920, 0},
    {"Command1", Kind::Button, "Close", 240, 2400, 1932, 372},
};

TEST_F(ToolTest, ToolWindowLoadsAsDesigned) {
  // The window has not been loaded before this line, so window() has to load it; expectDesign
  // stops at a null window.
  expectDesign(tool.window(), toolWindow, toolControls);
  EXPECT_FALSE(tool.window()->windowIcon().isNull());
  // Icon and alignment are not part of a design row and are checked apart.
  EXPECT_TRUE(tool.titel->alignment() & Qt::AlignHCenter);
}

TEST_F(ToolTest, ProjectAndOthersWindowsLoadAsDesigned) {
  KelvoTestProject& project = theWindow<KelvoTestProject>();
  expectDesign(project.window(), projectWindow, projectControls);
  EXPECT_FALSE(project.window()->windowIcon().isNull());

  KelvoTestOthers& others = theWindow<KelvoTestOthers>();
  expectDesign(others.window(), othersWindow, othersControls);
  // Unlike the other two, this window has no icon of its own.
  EXPECT_TRUE(others.window()->windowIcon().isNull());
}

TEST_F(ToolTest, DevicesMessagesMixerAndOtherOpenTheirWindowsKeepingWhatTheyShow) {
  RecordingHost host;
  code().pluginHelper = com::Variant(host.helper());
  tool.show();
  tool.kelvo_devices->click();
  KelvoDevices& devices = theWindow<KelvoDevices>();
  ASSERT_TRUE(devices.isVisible());
  // The text marks this loaded window. A second click that loaded the window anew would lose it,
  // so finding it again shows that the button only brings up what is there.
  devices.myid->setText("kept");
  tool.kelvo_devices->click();
  EXPECT_TRUE(devices.isVisible());
  EXPECT_EQ(devices.myid->text().toStdString(), "kept");

  tool.kelvo_messages->click();
  KelvoTestMessages& monitor = theWindow<KelvoTestMessages>();
  ASSERT_TRUE(monitor.isVisible());
  // The same proof for the message list: the one line added here is still the only one after the
  // second click.
  monitor.capture->append("kept");
  tool.kelvo_messages->click();
  EXPECT_TRUE(monitor.isVisible());
  EXPECT_EQ(monitor.capture->count(), 1);

  tool.kelvo_mixerchannel->click();
  EXPECT_TRUE(theWindow<KelvoTestMixer>().isVisible());

  tool.kelvo_others->click();
  EXPECT_TRUE(theWindow<KelvoTestOthers>().isVisible());
  // A failing click shows its error in a box, so an empty list means that every click went
  // through.
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ToolTest, CloseHidesItsWindowKeepingItsTexts) {
  KelvoTestProject& project = theWindow<KelvoTestProject>();
  project.show();
  project.projectname->setText("typed");
  // Close hides the window without unloading it, which is why the typed text is still there.
  // Closing by the title bar, tested below, loses it.
  project.Command1->click();
  EXPECT_TRUE(project.isLoaded());
  EXPECT_FALSE(project.isVisible());
  EXPECT_EQ(project.projectname->text().toStdString(), "typed");

  KelvoTestOthers& others = theWindow<KelvoTestOthers>();
  others.show();
  others.Command1->click();
  EXPECT_TRUE(others.isLoaded());
  EXPECT_FALSE(others.isVisible());
}

TEST_F(ToolTest, WindowsClosedThroughTheirTitleBarsOpenAfresh) {
  tool.show();
  KelvoTestProject& project = theWindow<KelvoTestProject>();
  project.show();
  project.projectname->setText("typed");
  // This destroys the window and its controls. The form object stays, so the reference remains
  // valid, and the next show() fills it with new controls.
  closeByTitleBar(project);
  EXPECT_FALSE(project.isLoaded());
  project.show();
  EXPECT_TRUE(project.projectname->text().isEmpty());

  KelvoTestOthers& others = theWindow<KelvoTestOthers>();
  tool.kelvo_others->click();
  closeByTitleBar(others);
  EXPECT_FALSE(others.isLoaded());
  // The button has to load the window again, and the new perftest button must be connected as the
  // first one was.
  tool.kelvo_others->click();
  ASSERT_TRUE(others.isVisible());
  others.perftest->click();
  EXPECT_TRUE(theWindow<KelvoTestPerformance>().isVisible());
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace kelvo::testing
