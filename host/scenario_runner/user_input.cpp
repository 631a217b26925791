#include "host/scenario_runner/user_input.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/widget_tree.h"
#include "platform/forms/capture_list.h"
#include "platform/forms/list_view.h"

namespace kelvo::scenario {

namespace {

Qt::MouseButton qtButton(MouseButton b) {
  switch (b) {
    case MouseButton::Left:
      return Qt::LeftButton;
    case MouseButton::Right:
      return Qt::RightButton;
    case MouseButton::Middle:
      return Qt::MiddleButton;
  }
  return Qt::LeftButton;
}

forms::ListView* listView(const ControlRef& ref) {
  QWidget* c = reachableControl(ref);
  auto* view = qobject_cast<forms::ListView*>(c);
  if (!view) fail(ref.describe() + " to be a list view", kindOf(c));
  return view;
}

// Where a click hits the control: the centre, or for a check box or an
// option button the centre of its indicator (Qt takes a click beside the
// caption for none).
QPoint hitPoint(QWidget* c) {
  const bool check = qobject_cast<QCheckBox*>(c) != nullptr;
  if (!check && !qobject_cast<QRadioButton*>(c)) return c->rect().center();
  QStyleOptionButton option;
  option.initFrom(c);
  const QRect r = c->style()->subElementRect(
      check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, c);
  return r.center();
}

// Types one character at a time; one beyond ASCII comes as its text, as
// from a keyboard with that key.
void typeCharacters(QWidget* editor, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      QTest::keyClick(editor, static_cast<char>(c.unicode()));
      continue;
    }
    const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length - 1;
  }
}

// Selects the whole text and types over it, as a user replaces a text.
void typeOver(QWidget* editor, const std::string& text) {
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  if (text.empty()) {
    QTest::keyClick(editor, Qt::Key_Delete);
  } else {
    typeCharacters(editor, QString::fromStdString(text));
  }
}

void clickRow(const ControlRef& ref, int row) {
  forms::ListView* view = listView(ref);
  if (row >= view->topLevelItemCount()) {
    fail("a row " + std::to_string(row) + " in " + ref.describe(),
         std::to_string(view->topLevelItemCount()) + " rows");
  }
  const QModelIndex index = view->model()->index(row, 0);
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

}  // namespace

void click(const Click& input) {
  if (input.row) return clickRow(input.target, *input.row);
  QWidget* c = reachableControl(input.target);
  if (qobject_cast<QAbstractItemView*>(c) || qobject_cast<QComboBox*>(c) ||
      qobject_cast<forms::CaptureList*>(c)) {
    // A click on a list's frame reaches no entry and runs no handler; on a
    // drop-down list it would only open the list, which `pick` does.
    return;
  }
  QTest::mouseClick(c, Qt::LeftButton, {}, hitPoint(c));
}

void press(const Press& input) {
  QWidget* c = reachableControl(input.target);
  if (input.down) {
    QTest::mousePress(c, qtButton(input.button), {}, hitPoint(c));
  } else {
    QTest::mouseRelease(c, qtButton(input.button), {}, hitPoint(c));
  }
}

void pick(const Pick& input) {
  QWidget* c = reachableControl(input.target);
  auto* list = qobject_cast<QListWidget*>(c);
  auto* dropDown = qobject_cast<QComboBox*>(c);
  auto* capture = qobject_cast<forms::CaptureList*>(c);
  if (!list && !dropDown && !capture) fail(input.target.describe() + " to be a list", kindOf(c));
  const int count = list ? list->count() : dropDown ? dropDown->count() : capture->count();
  auto entryText = [&](int i) {
    if (list) return list->item(i)->text();
    if (dropDown) return dropDown->itemText(i);
    return QString::fromStdString(capture->line(i));
  };
  int index = -1;
  if (const auto* text = std::get_if<std::string>(&input.entry)) {
    const QString wanted = QString::fromStdString(*text);
    for (int i = 0; i < count && index < 0; ++i) {
      if (entryText(i) == wanted) index = i;
    }
    if (index < 0) fail("an entry \"" + *text + "\" in " + input.target.describe(), "none");
  } else {
    index = std::get<int>(input.entry);
    if (index >= count) {
      fail("an entry " + std::to_string(index) + " in " + input.target.describe(),
           std::to_string(count) + " entries");
    }
  }
  // The list's own change signal, as a pick with the mouse raises it.
  if (list) {
    list->setCurrentRow(index);
  } else if (dropDown) {
    dropDown->setCurrentIndex(index);
  } else {
    capture->setListIndex(index);
  }
}

void type(const Type& input) {
  QWidget* c = reachableControl(input.target);
  auto* box = qobject_cast<QLineEdit*>(c);
  if (!box) fail(input.target.describe() + " to be a text box", kindOf(c));
  if (box->isReadOnly()) fail(input.target.describe() + " to take typing", "a read-only text box");
  typeOver(box, input.text);
}

void close(const Close& input) {
  reachableWindow(input.window)->close();
}

void edit(const Edit& input) {
  forms::ListView* view = listView(input.target);
  const com::Ptr<forms::ListItem> row = view->selectedItem();
  if (!row) fail("a current row in " + input.target.describe(), "none");
  const int column = input.subItem.value_or(0);
  if (column >= view->columnCount()) {
    fail("a sub-item " + std::to_string(column) + " in " + input.target.describe(),
         std::to_string(view->columnCount() - 1) + " sub-items");
  }
  // The list view asks its flag query first; a refused edit takes no typing,
  // as for a user.
  if (!view->startEdit(row, column)) return;
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>()) {
    if (e->isVisible()) editor = e;
  }
  if (!editor) fail("an editor on " + input.target.describe(), "none opened");
  typeOver(editor, input.text);
  QTest::keyClick(editor, Qt::Key_Return);
  // The item delegate commits and closes its editor on Return through a
  // queued call: deliver it, so the edit has ended (and its notification has
  // run) when the statement does.
  QCoreApplication::sendPostedEvents(view->itemDelegateForIndex(view->currentIndex()),
                                     QEvent::MetaCall);
}

}  // namespace kelvo::scenario
