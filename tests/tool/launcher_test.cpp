// The three windows in their designed state and the launcher's buttons.

#include <string>
#include <vector>

#include <QFont>
#include <QPushButton>

#include "platform/forms/geometry.h"
#include "tests/support/recording_host.h"
#include "tests/tool/tool_fixture.h"

namespace kelvo::testing {
namespace {

QSize twips(int width, int height) {
  return QSize(forms::twipsX(width), forms::twipsY(height));
}

// Every control lies inside the client area.
void expectInside(QWidget* window) {
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(window->rect().contains(child->geometry()))
        << child->objectName().toStdString() << " lies outside its window";
}

TEST_F(ToolTest, ToolWindowLoadsAsDesigned) {
  QWidget* window = tool.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "Kelvo Schnittstellen Test");
  EXPECT_EQ(window->size(), twips(3732, 7404));
  EXPECT_FALSE(window->windowIcon().isNull());
  expectInside(window);

  EXPECT_EQ(tool.titel->text().toStdString(), "Kelvo Plugin Interface Test");
  EXPECT_TRUE(tool.titel->font().bold());
  EXPECT_EQ(tool.titel->font().pointSizeF(), 12.0);
  EXPECT_TRUE(tool.titel->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(tool.titel->width(), window->width());
  EXPECT_EQ(tool.Line1->width(), forms::twipsX(3480) - forms::twipsX(240));

  struct Button {
    QPushButton* button;
    const char* caption;
    bool enabled;
  };
  const Button buttons[] = {
      {tool.kelvo_devices.get(), "Devices", true},
      {tool.kelvo_messages.get(), "Messages", true},
      {tool.kelvo_project.get(), "Project", true},
      {tool.kelvo_mixerchannel.get(), "MixerChannel", true},
      {tool.kelvo_storage.get(), "Storage", false},
      {tool.kelvo_scenes.get(), "Scenes", false},
      {tool.kelvo_effects.get(), "Effects", false},
      {tool.kelvo_commands.get(), "Commands", true},
      {tool.kelvo_control.get(), "Controls (Midi In, DMX In, ...)", false},
      {tool.kelvo_others.get(), "Other", true},
      {tool.kelvo_exit.get(), "Exit", true},
  };
  int lastTop = tool.titel->geometry().bottom();
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(b.button->text().toStdString(), b.caption);
    EXPECT_EQ(b.button->isEnabled(), b.enabled);
    EXPECT_GT(b.button->y(), lastTop);
    lastTop = b.button->y();
  }
}

TEST_F(ToolTest, ProjectAndOthersWindowsLoadAsDesigned) {
  KelvoTestProject& project = theWindow<KelvoTestProject>();
  QWidget* window = project.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "Kelvo-Project");
  EXPECT_EQ(window->size(), twips(6060, 2196));
  EXPECT_FALSE(window->windowIcon().isNull());
  expectInside(window);
  EXPECT_EQ(project.Label1->text().toStdString(), "ProjectName:");
  EXPECT_EQ(project.Label2->text().toStdString(), "ProjectFileName:");
  EXPECT_TRUE(project.projectname->text().isEmpty());
  EXPECT_TRUE(project.filename->text().isEmpty());
  EXPECT_EQ(project.Command1->text().toStdString(), "Close");

  KelvoTestOthers& others = theWindow<KelvoTestOthers>();
  window = others.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "Kelvo-Others");
  EXPECT_EQ(window->size(), twips(2424, 2952));
  EXPECT_TRUE(window->windowIcon().isNull());
  expectInside(window);
  EXPECT_EQ(others.perftest->text().toStdString(), "Performance Test");
  EXPECT_EQ(others.Command1->text().toStdString(), "Close");
}

TEST_F(ToolTest, DevicesMessagesMixerAndOtherOpenTheirWindowsKeepingWhatTheyShow) {
  RecordingHost host;
  code().pluginHelper = com::Variant(host.helper());
  tool.show();
  tool.kelvo_devices->click();
  KelvoDevices& devices = theWindow<KelvoDevices>();
  ASSERT_TRUE(devices.isVisible());
  devices.myid->setText("kept");
  tool.kelvo_devices->click();
  EXPECT_TRUE(devices.isVisible());
  EXPECT_EQ(devices.myid->text().toStdString(), "kept");

  tool.kelvo_messages->click();
  KelvoTestMessages& monitor = theWindow<KelvoTestMessages>();
  ASSERT_TRUE(monitor.isVisible());
  monitor.capture->append("kept");
  tool.kelvo_messages->click();
  EXPECT_TRUE(monitor.isVisible());
  EXPECT_EQ(monitor.capture->count(), 1);

  tool.kelvo_mixerchannel->click();
  EXPECT_TRUE(theWindow<KelvoTestMixer>().isVisible());

  tool.kelvo_others->click();
  EXPECT_TRUE(theWindow<KelvoTestOthers>().isVisible());
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ToolTest, CloseHidesItsWindowKeepingItsTexts) {
  KelvoTestProject& project = theWindow<KelvoTestProject>();
  project.show();
  project.projectname->setText("typed");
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
  closeByTitleBar(project);
  EXPECT_FALSE(project.isLoaded());
  project.show();
  EXPECT_TRUE(project.projectname->text().isEmpty());

  KelvoTestOthers& others = theWindow<KelvoTestOthers>();
  tool.kelvo_others->click();
  closeByTitleBar(others);
  EXPECT_FALSE(others.isLoaded());
  tool.kelvo_others->click();
  ASSERT_TRUE(others.isVisible());
  others.perftest->click();
  EXPECT_TRUE(theWindow<KelvoTestPerformance>().isVisible());
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace kelvo::testing
