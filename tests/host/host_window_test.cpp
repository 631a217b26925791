// The host's own window with the built module loaded into this process.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "host/host.h"
#include "host/host_window.h"
#include "platform/forms/message_box.h"

namespace kelvo::host::testing {
namespace {

QPushButton* button(QWidget& window, const QString& caption) {
  for (auto* b : window.findChildren<QPushButton*>()) {
    if (b->text() == caption) return b;
  }
  return nullptr;
}

// The tool window is shown however the user last left it: hidden, closed
// through its title bar (which unloads it), or never shown.
TEST(HostWindow, ShowToolWindowShowsItAfterAnyEnd) {
  forms::BoxRecorder boxes;
  Host host;
  const auto plugin = host.loadModule(KELVO_MODULE).at(0);
  ASSERT_EQ(host.initAll(), 0);
  HostWindow window(host);
  QPushButton* show = button(window, "Show tool window");
  ASSERT_TRUE(show);
  const auto toolWindow = [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->windowTitle() != "kelvo-host" && w->isVisible()) return w;
    }
    return static_cast<QWidget*>(nullptr);
  };
  struct Case {
    const char* end;
    void (*leave)(QWidget*);
  };
  for (const Case& c :
       {Case{"never shown", [](QWidget*) {}}, Case{"hidden", [](QWidget* w) { w->hide(); }},
        Case{"closed through its title bar", [](QWidget* w) { w->close(); }}}) {
    SCOPED_TRACE(c.end);
    if (QWidget* shown = toolWindow()) c.leave(shown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    show->click();
    EXPECT_TRUE(toolWindow());
    EXPECT_TRUE(plugin->isOpen());
  }
  EXPECT_EQ(boxes.boxes().size(), 1u) << "only the init box, no complaint";
  host.shutdown();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace kelvo::host::testing
