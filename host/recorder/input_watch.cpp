#include "host/recorder/input_watch.h"

#include <functional>
#include <optional>
#include <string>

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "host/recorder/session_recorder.h"
#include "host/scenario_runner/lexer.h"
#include "platform/forms/capture_list.h"
#include "platform/forms/list_view.h"

namespace kelvo::recorder {

namespace {

// The plug-in's window a widget belongs to (popups of its drop-down lists
// included), or nullptr for the host's own.
QWidget* formWindowOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (w->isWindow() && w->inherits("kelvo::forms::FormWindow")) return w;
  }
  return nullptr;
}

// The plug-in's control the widget is part of: the innermost one it names.
QWidget* controlOf(QWidget* w, QWidget* window) {
  for (; w && w != window; w = w->parentWidget()) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w;
  }
  return nullptr;
}

std::string nameOf(const QWidget* w) {
  return w->objectName().toStdString();
}

std::string target(const QWidget* window, const QWidget* control) {
  return nameOf(window) + "." + nameOf(control);
}

std::string buttonWord(Qt::MouseButton b) {
  return b == Qt::RightButton ? "right" : b == Qt::MiddleButton ? "middle" : "left";
}

// One act as it is recognised before its event is delivered: the
// statement known then, or a way to name it from what the delivery
// changed; and the key of typing that goes on. What an act leaves out is
// empty.
struct Recognised {
  std::string statement{};
  std::function<std::string()> afterwards{};
  std::string merge{};
  std::string window{};
};

std::optional<Recognised> pickIn(QWidget* window, QWidget* control) {
  if (auto* found = qobject_cast<QComboBox*>(control)) {
    const QPointer<QComboBox> dropDown = found;
    const int before = found->currentIndex();
    return Recognised{
        {}, [=]() -> std::string {
          if (!dropDown || dropDown->currentIndex() == before || dropDown->currentIndex() < 0) {
            return {};
          }
          return "pick " + target(window, dropDown) + " " +
                 scenario::quotedText(dropDown->currentText().toStdString());
        }};
  }
  if (auto* found = qobject_cast<forms::CaptureList*>(control)) {
    const QPointer<forms::CaptureList> capture = found;
    const int before = found->listIndex();
    return Recognised{{}, [=]() -> std::string {
                        if (!capture || capture->listIndex() == before) return {};
                        return "pick " + target(window, capture) + " " +
                               std::to_string(capture->listIndex());
                      }};
  }
  if (auto* found = qobject_cast<QListWidget*>(control)) {
    const QPointer<QListWidget> list = found;
    const int before = found->currentRow();
    return Recognised{{}, [=]() -> std::string {
                        if (!list || list->currentRow() == before) return {};
                        return "pick " + target(window, list) + " " +
                               std::to_string(list->currentRow());
                      }};
  }
  return std::nullopt;
}

// A left click on a row of a list view: the press is the act, and the
// release continues it (the key names that one press), so the act holds
// what both ran.
std::optional<Recognised> rowClick(QWidget* widget, QWidget* window, QWidget* control,
                                   const QMouseEvent& e, int& presses) {
  auto* view = qobject_cast<forms::ListView*>(control);
  if (!view || widget != view->viewport() || e.button() != Qt::LeftButton) return std::nullopt;
  if (e.type() == QEvent::MouseButtonRelease) {
    return Recognised{{}, {}, "row click " + std::to_string(presses)};
  }
  const QModelIndex at = view->indexAt(e.position().toPoint());
  if (!at.isValid() || at.parent().isValid()) return std::nullopt;
  return Recognised{"click " + target(window, view) + " row " + std::to_string(at.row()),
                    {},
                    "row click " + std::to_string(++presses)};
}

std::optional<Recognised> mouseAct(QWidget* window, QWidget* control, const QMouseEvent& e) {
  if (auto r = pickIn(window, control)) return r;
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (!button) return std::nullopt;
  if (e.button() != Qt::LeftButton) {
    const char* verb = e.type() == QEvent::MouseButtonPress ? "press " : "release ";
    return Recognised{verb + target(window, button) + " " + buttonWord(e.button()), {}, {}};
  }
  // A left release on a pressed button clicks it.
  if (e.type() != QEvent::MouseButtonRelease || !button->isDown()) return std::nullopt;
  return Recognised{"click " + target(window, button), {}, {}};
}

// Return in the editor of a list view's cell ends the edit: the act is the
// edit, with the text it ends with, and holds the commit the item delegate
// makes through a queued call (delivered inside the act, as a replay's
// `edit` delivers it).
std::optional<Recognised> editEnd(QWidget* widget, QWidget* window, QWidget* control,
                                  const QKeyEvent& key) {
  auto* editor = qobject_cast<QLineEdit*>(widget);
  auto* view = qobject_cast<forms::ListView*>(control);
  if (!editor || !view || (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)) {
    return std::nullopt;
  }
  const QModelIndex cell = view->indexAt(editor->geometry().center());
  const int column = cell.isValid() ? cell.column() : view->currentColumn();
  const std::string where = column == 0 ? " caption " : " subitem " + std::to_string(column) + " ";
  const QPointer<QAbstractItemDelegate> delegate = view->itemDelegateForIndex(cell);
  return Recognised{
      "edit " + target(window, view) + where + scenario::quotedText(editor->text().toStdString()),
      [delegate]() -> std::string {
        if (delegate) QCoreApplication::sendPostedEvents(delegate, QEvent::MetaCall);
        return {};
      },
      {}};
}

std::optional<Recognised> keyAct(QWidget* window, QWidget* control) {
  if (auto* found = qobject_cast<QLineEdit*>(control)) {
    const QPointer<QLineEdit> box = found;
    const QString before = found->text();
    const std::string name = target(window, found);
    return Recognised{{},
                      [=]() -> std::string {
                        if (!box || box->text() == before) return {};
                        return "type " + name + " " +
                               scenario::quotedText(box->text().toStdString());
                      },
                      name};
  }
  return pickIn(window, control);
}

std::optional<Recognised> recognise(QObject* watched, QEvent* event, int& rowPresses) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return std::nullopt;
  QWidget* window = formWindowOf(widget);
  if (!window) return std::nullopt;
  if (event->type() == QEvent::Close) {
    if (widget != window) return std::nullopt;
    return Recognised{"close " + nameOf(window), {}, {}, nameOf(window)};
  }
  QWidget* control = controlOf(widget, window);
  if (!control) return std::nullopt;
  std::optional<Recognised> act;
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    act = rowClick(widget, window, control, mouse, rowPresses);
    if (!act) act = mouseAct(window, control, mouse);
  } else if (event->type() == QEvent::KeyPress) {
    act = editEnd(widget, window, control, static_cast<const QKeyEvent&>(*event));
    if (!act) act = keyAct(window, control);
  } else if (event->type() == QEvent::ShortcutOverride) {
    // An open drop-down list takes Return (and Enter) as the pick before
    // the key is pressed: as the override a shortcut would be asked for.
    act = pickIn(window, control);
  }
  if (act) act->window = nameOf(window);
  return act;
}

}  // namespace

InputWatch::InputWatch(SessionRecorder& recorder) : recorder_(recorder) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputWatch::~InputWatch() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool InputWatch::eventFilter(QObject* watched, QEvent* event) {
  if (delivering_ || recorder_.busy()) return false;
  std::optional<Recognised> act = recognise(watched, event, rowPresses_);
  if (!act) return false;
  // Delivered here, inside the act, with every filter after this one and
  // the receiver's own handling as usual; then taken as handled, so that Qt
  // does not hand it on once more.
  recorder_.beginAct(act->statement, act->window, act->merge);
  delivering_ = true;
  const bool closing = event->type() == QEvent::Close;
  QCoreApplication::sendEvent(watched, event);
  delivering_ = false;
  if (act->afterwards) recorder_.nameAct(act->afterwards());
  recorder_.endAct();
  if (!closing) event->accept();
  return true;
}

}  // namespace kelvo::recorder
