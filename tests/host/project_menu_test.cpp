// The Project menu over a host with a fake plug-in: a changed show is never
// dropped unasked (New, Open and Quit ask to save, discard or cancel, and
// each answer does what it says), and the window's part of a show (effects,
// units) comes back with the show, which joins the recent files.

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include "host/show/show_state.h"
#include "host/window/effects_panel.h"
#include "host/window/main_window.h"
#include "host/window/project_menu.h"
#include "host/window/units.h"
#include "platform/forms/message_box.h"
#include "tests/host/host_fixture.h"

namespace kelvo::host::testing {
namespace {

using Message = std::array<std::int32_t, 3>;
using window::MainWindow;
using Answer = window::ProjectMenu::Answer;

// The test framework builds a new fixture for each test, so each has its own folder for shows and
// settings, and the recent files one test leaves stay out of the other.
class ProjectMenuTest : public HostFixture {
 protected:
  // QSettings paths hold for the whole process and only reach QSettings objects created
  // afterwards, so they are set here, before a test builds its first window.
  ProjectMenuTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
  }
  QString file(const char* name) const { return scratch.filePath(name); }

  QTemporaryDir scratch;
  forms::BoxRecorder boxes;
};

TEST_F(ProjectMenuTest, AChangedShowIsDroppedOnlyAsTheUserAnswers) {
  enum class Step { New, Open, Quit };
  struct Case {
    Step step;
    Answer answer;
    std::vector<Message> messages;  // what the plug-in hears after the question
    bool saved;                     // whether the changed show was written first
    // False for New even with Discard: the test expects the desk's level to outlive New, and only
    // Open to replace it.
    bool dropped;                   // whether the desk's change is gone (or the window closed)
  };
  const std::vector<Message> project = {{22, 7, 0}, {21, 7, 0}};
  // Saved as changed.show: the project's file name changes, then the save.
  const std::vector<Message> saving = {{22, 2, 0}, {21, 2, 0}, {25, 0, 0}};
  // The lists are compared in order, so this also demands that saving is over before the new
  // project is announced.
  std::vector<Message> saveThenProject = saving;
  saveThenProject.insert(saveThenProject.end(), project.begin(), project.end());
  const auto plugin = addPlugin("A", {21, 22, 25});
  const QString other = file("other.show");
  // Written before the loop first moves the desk, so this show lacks the change, and opening it
  // takes desk channel 5 from 10 back to 0.
  saveShowFile(host, takeShow(host), other.toStdString());
  for (const Case& c : {
           Case{Step::New, Answer::Cancel, {}, false, false},
           Case{Step::New, Answer::Discard, project, false, false},
           Case{Step::New, Answer::Save, saveThenProject, true, false},
           Case{Step::Open, Answer::Cancel, {}, false, false},
           Case{Step::Open, Answer::Discard, project, false, true},
           Case{Step::Open, Answer::Save, saveThenProject, true, true},
           Case{Step::Quit, Answer::Cancel, {}, false, false},
           Case{Step::Quit, Answer::Discard, {}, false, true},
           Case{Step::Quit, Answer::Save, saving, true, true},
       }) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + "/" +
                 std::to_string(static_cast<int>(c.answer)));
    const QString saved = file("changed.show");
    // Save cases leave this file behind. Without the removal, New with Save would make the
    // following Open with Cancel look as if it had saved.
    QFile::remove(saved);
    // Each case needs a new window because Quit may close it, while the host and its desk levels
    // carry over from case to case.
    MainWindow main(host, MainWindow::Memory::Forget);
    main.show();
    int asked = 0;
    // These callbacks answer in place of the user: the first gives the path, to save to when its
    // flag is true and to open otherwise, the second answers the question about the changed show.
    main.project().setChoices({[&](bool saving) { return saving ? saved : other; },
                               [&](const QString& show) {
                                 EXPECT_EQ(show, "Demo Show");
                                 ++asked;
                                 return c.answer;
                               }});
    host.setProject("Demo Show", "demo-show");
    host.desk(5, 10);
    // Cleared only after the project and desk are set, so that what is compared below comes from
    // the action alone.
    plugin->received.clear();
    QAction* action = nullptr;
    for (QAction* a : main.project().actions()) {
      const char* caption = c.step == Step::New    ? "&New"
                            : c.step == Step::Open ? "&Open..."
                                                   : "&Quit";
      if (a->text() == caption) action = a;
    }
    ASSERT_TRUE(action);
    action->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(plugin->received, c.messages);
    EXPECT_EQ(QFileInfo::exists(saved), c.saved);
    if (c.step == Step::Quit) {
      EXPECT_EQ(main.isVisible(), !c.dropped) << "the window closed";
    } else {
      EXPECT_EQ(host.state().output.desk(5) == 0, c.dropped) << "the desk's change";
    }
  }
  // An unchanged show is dropped unasked.
  MainWindow main(host, MainWindow::Memory::Forget);
  // The last Quit case leaves channel 5 at 10, so this is a fresh change; saveAs() then writes it,
  // and settle() must succeed without asking.
  host.desk(5, 0);
  main.project().setChoices({[&](bool) { return file("unchanged.show"); },
                             [](const QString&) -> Answer {
                               ADD_FAILURE() << "asked about an unchanged show";
                               return Answer::Cancel;
                             }});
  ASSERT_TRUE(main.project().saveAs());
  EXPECT_TRUE(main.project().settle());
}

TEST_F(ProjectMenuTest, TheWindowsPartComesBackWithTheShowWhichJoinsTheRecentFiles) {
  addPlugin("A");
  const QString show = file("gig.show");
  {
    // The inner block destroys this window before the next one exists. With a second Host as well,
    // the values have to travel through the show file, and the recent list through the settings.
    MainWindow main(host);
    window::EffectsPanel& effects = main.effects();
    effects.bpm().setValue(140);
    effects.beatSource().setCurrentIndex(1);
    effects.effectSpeed().setValue(33);
    effects.effect().setValue(7);
    effects.soundToLight().setChecked(true);
    main.units().setLevel(window::Units::Level::Hex);
    main.units().setChannel(window::Units::Channel::Absolute);
    // No file is named yet, so save() takes its path from the first callback; the question's
    // callback can stay empty because saving asks nothing.
    main.project().setChoices({[&show](bool) { return show; }, {}});
    ASSERT_TRUE(main.project().save());
    EXPECT_EQ(main.project().file(), show);
  }
  Host other;
  MainWindow again(other, MainWindow::Memory::Remember);
  // Checked before open(), which could itself add the show to the list.
  EXPECT_EQ(again.project().recent(), QStringList{QFileInfo(show).absoluteFilePath()});
  ASSERT_TRUE(again.project().open(show));
  window::EffectsPanel& effects = again.effects();
  EXPECT_EQ(effects.bpm().value(), 140);
  EXPECT_EQ(effects.beatSource().currentIndex(), 1);
  EXPECT_EQ(effects.effectSpeed().value(), 33);
  EXPECT_EQ(effects.effect().value(), 7);
  EXPECT_TRUE(effects.soundToLight().isChecked());
  EXPECT_EQ(again.units().level(), window::Units::Level::Hex);
  EXPECT_EQ(again.units().channel(), window::Units::Channel::Absolute);
  // Qt keeps the [*] placeholder in windowTitle() and draws an asterisk there only while the
  // window is modified.
  EXPECT_EQ(again.windowTitle(), "Demo Show (gig)[*] - kelvo-host");
  // Putting the saved values back into the controls must not count as a change by the user.
  EXPECT_FALSE(again.isWindowModified());
  // A file that cannot be opened leaves the window's show as it was.
  EXPECT_FALSE(again.project().open(file("missing.show")));
  EXPECT_EQ(again.project().file(), show);
  // One box in the whole test: the failed open reports itself once, and the save and the good open
  // before it report nothing.
  ASSERT_EQ(boxes.boxes().size(), 1u);
}

}  // namespace
}  // namespace kelvo::host::testing
