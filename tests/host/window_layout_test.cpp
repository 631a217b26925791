// The main window laid out for the screens lighting people carry: its
// minimum size with a window manager's frame fits 1280 x 720, and a fresh
// window on each screen lies inside it with every panel inside the window
// at no less than its minimum size (scrolling where the dock is smaller),
// and at 1366 x 768 every panel whole.

#include <QCoreApplication>
#include <QDockWidget>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include "host/window/main_window.h"
#include "host/window/screen_fit.h"
#include "tests/host/host_fixture.h"

namespace kelvo::host::testing {
namespace {

using window::MainWindow;
using window::usualFrame;

class WindowLayoutTest : public HostFixture {
 protected:
  WindowLayoutTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
    addPlugin("A");
  }
  QTemporaryDir scratch;
};

std::string sizeText(QSize s) {
  return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

TEST_F(WindowLayoutTest, MinimumSizeWithItsFrameFitsASmallLaptop) {
  MainWindow main(host, MainWindow::Memory::Forget);
  main.show();
  const QSize minimum = main.minimumSizeHint().expandedTo(main.minimumSize()).grownBy(usualFrame);
  EXPECT_LE(minimum.width(), 1280) << sizeText(minimum);
  EXPECT_LE(minimum.height(), 720) << sizeText(minimum);
}

TEST_F(WindowLayoutTest, EveryPanelFitsTheWindowOnEachScreen) {
  struct Case {
    QSize screen;
    bool whole;  // every panel shown without scrolling
  };
  for (const Case& c : {Case{{1366, 768}, true}, Case{{1280, 720}, false}, Case{{1024, 768}, false},
                        Case{{1920, 1080}, true}}) {
    SCOPED_TRACE(sizeText(c.screen));
    const QRect screen(QPoint(0, 0), c.screen);
    MainWindow main(host, MainWindow::Memory::Forget);
    main.openOn(screen);
    main.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.contains(main.geometry().marginsAdded(usualFrame)));
    const QRect inside = main.rect();
    const auto placed = [&main](const QWidget* w) {
      return QRect(w->mapTo(&main, QPoint(0, 0)), w->size());
    };
    for (QDockWidget* dock : main.docks()) {
      SCOPED_TRACE(dock->windowTitle().toStdString());
      dock->raise();
      QCoreApplication::processEvents();
      EXPECT_TRUE(dock->isVisible());
      EXPECT_TRUE(inside.contains(placed(dock)));
      QWidget* panel = dock->widget();
      if (auto* area = qobject_cast<QScrollArea*>(panel)) {
        panel = area->widget();
        if (c.whole) {
          EXPECT_TRUE(area->viewport()->size().expandedTo(panel->minimumSizeHint()) ==
                      area->viewport()->size())
              << sizeText(area->viewport()->size()) << " for "
              << sizeText(panel->minimumSizeHint());
        }
      }
      EXPECT_EQ(panel->size().expandedTo(panel->minimumSizeHint()), panel->size())
          << sizeText(panel->size());
    }
    EXPECT_TRUE(main.statusBar()->isVisible());
    EXPECT_TRUE(inside.contains(placed(main.statusBar())));
  }
}

}  // namespace
}  // namespace kelvo::host::testing
