#include "platform/forms/events.h"

#include <utility>

#include <QEvent>
#include <QObject>

#include "platform/forms/guard.h"

namespace kelvo::forms {

namespace {

// Watches one control for mouse presses or releases of any button.
class MouseWatcher : public QObject {
 public:
  MouseWatcher(QWidget* control, bool presses, std::function<void()> handler)
      : QObject(control), presses_(presses), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    // Qt delivers the second press of a double click as a double click only.
    const bool press = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
    const bool release = t == QEvent::MouseButtonRelease;
    // A disabled control takes no mouse input.
    const bool enabled = static_cast<QWidget*>(watched)->isEnabled();
    if (enabled && ((presses_ && press) || (!presses_ && release))) guard(handler_);
    return QObject::eventFilter(watched, event);
  }

 private:
  bool presses_;
  std::function<void()> handler_;
};

}  // namespace

void onClick(QAbstractButton* control, std::function<void()> handler) {
  QObject::connect(control, &QAbstractButton::clicked, control,
                   [h = std::move(handler)] { guard(h); });
}

void onMouseDown(QWidget* control, std::function<void()> handler) {
  new MouseWatcher(control, true, std::move(handler));
}

void onMouseUp(QWidget* control, std::function<void()> handler) {
  new MouseWatcher(control, false, std::move(handler));
}

}  // namespace kelvo::forms
