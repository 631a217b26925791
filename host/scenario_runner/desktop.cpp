#include "host/scenario_runner/desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>

#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/widget_tree.h"

namespace kelvo::scenario {

namespace {

// The active window as a person sees it: none when it is hidden.
QWidget* shownActiveWindow() {
  QWidget* w = QApplication::activeWindow();
  return w && w->isVisible() ? w : nullptr;
}

// One pass over what is pending, then the windows closed in it destroyed.
void deliverPending() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents();
  scenario::settle();
}

// Asks for the activation of `window`. Qt's widgets drop their active window
// when it hides, while the platform keeps it as its focus window: asked
// again, the platform sees no change and reports none, so the widgets are
// told directly.
void requestActivation(QWidget* window) {
  window->activateWindow();
  if (QGuiApplication::focusWindow() == window->windowHandle()) {
    QApplication::setActiveWindow(window);
  }
}

}  // namespace

Desktop::Desktop() {
  QCoreApplication::instance()->installEventFilter(this);
}

Desktop::~Desktop() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool Desktop::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !widget->isWindow()) return false;
  switch (event->type()) {
    case QEvent::WindowActivate:
      std::erase_if(order_,
                    [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
      order_.emplace_back(widget);
      ++changes_;
      break;
    case QEvent::WindowDeactivate:
    case QEvent::Show:
    case QEvent::Hide:
      ++changes_;
      break;
    default:
      break;
  }
  return false;
}

QWidget* Desktop::nextInLine() const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    if (!it->isNull() && (*it)->isVisible()) return it->data();
  }
  return nullptr;
}

void Desktop::settle() {
  const QDeadlineTimer deadline(settleLimitMs, Qt::PreciseTimer);
  // Two quiet passes in a row: the second sees what the first's handlers posted.
  int quiet = 0;
  while (quiet < 2 && !deadline.hasExpired()) {
    QWidget* before = shownActiveWindow();
    changes_ = 0;
    deliverPending();
    QWidget* after = shownActiveWindow();
    if (!after) {
      if (QWidget* next = nextInLine()) {
        requestActivation(next);
        quiet = 0;
        continue;
      }
    }
    quiet = changes_ == 0 && before == after ? quiet + 1 : 0;
  }
}

void Desktop::bringToFront(QWidget* window, const std::string& name) {
  if (shownActiveWindow() == window) return;
  window->raise();
  requestActivation(window);
  if (!QTest::qWaitFor([window] { return shownActiveWindow() == window; }, activationLimitMs)) {
    QWidget* active = shownActiveWindow();
    fail(name + " active",
         active ? active->objectName().toStdString() + " active" : "no active window");
  }
  settle();
}

}  // namespace kelvo::scenario
