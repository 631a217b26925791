/*
 * Turns a property name from a scenario into a Value by finding the live widget and asking its
 * concrete class. The helpers try one widget class after another with qobject_cast and end in
 * noSuchProperty, which throws Failure, so a reader either gets an answer or ends the scenario.
 * readEntry relies on count both for its bound and for turning away controls without entries.
 * Nothing is kept between calls: each read looks the widget up again.
 */
#include "host/scenario_runner/control_reading.h"

#include <QAbstractButton>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/widget_tree.h"
#include "platform/forms/capture_list.h"
#include "platform/forms/drop_down_list.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"

namespace kelvo::scenario {

namespace {

std::string utf8(const QString& s) {
  return s.toStdString();
}

// Being [[noreturn]] lets the helpers below end with this call in place of a return value.
[[noreturn]] void noSuchProperty(const ControlRef& ref, const QWidget* c,
                                 const std::string& property) {
  fail(ref.describe() + " to have a " + property, kindOf(c));
}

std::string caption(const ControlRef& ref, const QWidget* c) {
  if (auto* b = qobject_cast<const QAbstractButton*>(c)) return utf8(b->text());
  if (auto* l = qobject_cast<const QLabel*>(c)) return utf8(l->text());
  if (auto* g = qobject_cast<const QGroupBox*>(c)) return utf8(g->title());
  noSuchProperty(ref, c, "caption");
}

// An input gives its content, a list its selected entry. Any other control falls through to
// caption(), so a control with neither is reported as lacking a "caption".
std::string text(const ControlRef& ref, const QWidget* c) {
  if (auto* e = qobject_cast<const QLineEdit*>(c)) return utf8(e->text());
  if (auto* d = qobject_cast<const forms::DropDownList*>(c)) return d->text();
  if (auto* l = qobject_cast<const forms::ListBox*>(c)) {
    // A negative index means that nothing is selected and reads as empty text. Only "index" tells
    // that apart from a selected entry that is itself empty.
    return l->listIndex() < 0 ? std::string() : l->itemText(l->listIndex());
  }
  if (auto* k = qobject_cast<const forms::CaptureList*>(c)) {
    return k->listIndex() < 0 ? std::string() : k->line(k->listIndex());
  }
  return caption(ref, c);
}

int index(const ControlRef& ref, const QWidget* c) {
  if (auto* l = qobject_cast<const forms::ListBox*>(c)) return l->listIndex();
  if (auto* d = qobject_cast<const forms::DropDownList*>(c)) return d->listIndex();
  if (auto* v = qobject_cast<const forms::ListView*>(c)) return v->listIndex();
  if (auto* k = qobject_cast<const forms::CaptureList*>(c)) return k->listIndex();
  noSuchProperty(ref, c, "list position");
}

// The classes accepted here must match those handled in readEntry, which calls this first and
// counts on it to throw for the others.
int count(const ControlRef& ref, const QWidget* c) {
  if (auto* l = qobject_cast<const forms::ListBox*>(c)) return l->count();
  if (auto* d = qobject_cast<const forms::DropDownList*>(c)) return d->count();
  if (auto* k = qobject_cast<const forms::CaptureList*>(c)) return k->count();
  if (auto* v = qobject_cast<const forms::ListView*>(c)) return v->rows();
  noSuchProperty(ref, c, "count of entries");
}

std::string color(const ControlRef& ref, const QWidget* c) {
  // Goes through Qt's property system, so no class is named here: a missing property comes back as
  // an invalid QVariant.
  const QVariant v = c->property("color");
  if (!v.isValid() || !v.canConvert<QColor>()) noSuchProperty(ref, c, "color");
  // QColor::name() gives lower-case #rrggbb without alpha, so pure red reads as "#ff0000".
  return utf8(v.value<QColor>().name());
}

}  // namespace

Value readControlProperty(const ControlRef& ref, const std::string& property) {
  const QWidget* c = findControl(ref);
  if (property == "caption") return Value::ofText(caption(ref, c));
  if (property == "text") return Value::ofText(text(ref, c));
  if (property == "enabled") return Value::ofBoolean(c->isEnabled());
  // As the control's own setting: shown once its window shows.
  if (property == "visible") return Value::ofBoolean(c->isVisibleTo(c->window()));
  if (property == "checked") {
    auto* b = qobject_cast<const QAbstractButton*>(c);
    // A button that cannot be checked fails here rather than reading as unchecked.
    if (!b || !b->isCheckable()) noSuchProperty(ref, c, "tick");
    return Value::ofBoolean(b->isChecked());
  }
  if (property == "index") return Value::ofNumber(index(ref, c));
  if (property == "count") return Value::ofNumber(count(ref, c));
  if (property == "color") return Value::ofText(color(ref, c));
  if (property == "tooltip") return Value::ofText(utf8(c->toolTip()));
  fail("a control property", "\"" + property + "\"");
}

Value readWindowProperty(const std::string& name, const std::string& property) {
  const QWidget* w = findWindow(name);
  // These two have an answer for a window that is not loaded, namely false, so they come before
  // the null check. The reads after it dereference w.
  if (property == "loaded") return Value::ofBoolean(w != nullptr);
  if (property == "visible") return Value::ofBoolean(w && w->isVisible());
  if (!w) fail(name + " loaded", "no loaded window of that name");
  if (property == "caption") return Value::ofText(utf8(w->windowTitle()));
  if (property == "state") {
    const Qt::WindowStates s = w->windowState();
    // The state flags can be set together: a maximized window that is then minimized carries both
    // and reads as 1, so minimized is tested first.
    return Value::ofNumber(s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0);
  }
  fail("a window property", "\"" + property + "\"");
}

std::string readEntry(const ControlRef& ref, int i) {
  const QWidget* c = findControl(ref);
  const int n = count(ref, c);
  // Entries count from 0: of three entries, 2 is the last one read and 3 fails with "3 entries".
  if (i >= n)
    fail("an entry " + std::to_string(i) + " in " + ref.describe(), std::to_string(n) + " entries");
  if (auto* l = qobject_cast<const forms::ListBox*>(c)) return l->itemText(i);
  if (auto* d = qobject_cast<const forms::DropDownList*>(c)) return d->itemText(i);
  if (auto* k = qobject_cast<const forms::CaptureList*>(c)) return k->line(i);
  // The cast needs no null check: count() has thrown for other classes, and the three other list
  // classes have returned above.
  return utf8(qobject_cast<const forms::ListView*>(c)->topLevelItem(i)->text(0));
}

}  // namespace kelvo::scenario
