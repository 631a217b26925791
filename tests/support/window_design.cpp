/*
 * Checks a loaded window against its design table. The window's own caption and size come first,
 * then each row is looked up by object name and compared in kind, caption, place, enabled state
 * and font. The set of controls found on the window shrinks as rows are read, so whatever is left
 * at the end has no row. Mismatches inside the loop are reported without stopping, so one run
 * lists them together.
 */
#include "tests/support/window_design.h"

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/forms/capture_list.h"
#include "platform/forms/drop_down_list.h"
#include "platform/forms/font.h"
#include "platform/forms/geometry.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/shape.h"

namespace kelvo::testing {

namespace {

bool isKind(const QWidget* w, Kind kind) {
  switch (kind) {
    case Kind::Label:
      return qobject_cast<const QLabel*>(w) != nullptr;
    case Kind::Button:
      return qobject_cast<const QPushButton*>(w) != nullptr;
    case Kind::CheckBox:
      return qobject_cast<const QCheckBox*>(w) != nullptr;
    case Kind::OptionButton:
      return qobject_cast<const QRadioButton*>(w) != nullptr;
    case Kind::TextBox:
      return qobject_cast<const QLineEdit*>(w) != nullptr;
    case Kind::Frame:
      return qobject_cast<const QGroupBox*>(w) != nullptr;
    case Kind::ListBox:
      return qobject_cast<const forms::ListBox*>(w) != nullptr;
    case Kind::DropDownList:
      return qobject_cast<const forms::DropDownList*>(w) != nullptr;
    case Kind::CaptureList:
      return qobject_cast<const forms::CaptureList*>(w) != nullptr;
    case Kind::ListView:
      return qobject_cast<const forms::ListView*>(w) != nullptr;
    case Kind::Line:
      // QLabel and the Qt item views derive from QFrame, so a cast would accept them as lines too.
      // Comparing the meta-object takes a plain QFrame only, and the shape then tells a horizontal
      // rule from a box.
      return w->metaObject() == &QFrame::staticMetaObject &&
             static_cast<const QFrame*>(w)->frameShape() == QFrame::HLine;
    case Kind::Shape:
      return qobject_cast<const forms::Shape*>(w) != nullptr;
  }
  return false;
}

// The caption or text the control shows; empty for kinds without one.
std::string captionOf(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
  if (const auto* t = qobject_cast<const QLineEdit*>(w)) return t->text().toStdString();
  if (const auto* f = qobject_cast<const QGroupBox*>(w)) return f->title().toStdString();
  return {};
}

// The pixels of a place in twips: edges are converted, as forms::place does.
QRect pixels(int left, int top, int width, int height) {
  const int x = forms::twipsX(left);
  const int y = forms::twipsY(top);
  // The size is the difference of two converted edges, not a converted width. Controls that share
  // an edge in twips thus share it in pixels, whatever the rounding.
  return QRect(x, y, forms::twipsX(left + width) - x, forms::twipsY(top + height) - y);
}

// A line is drawn one pixel high although its row gives height 0, which pixels() would turn into
// an empty rectangle.
QRect expectedRect(const DesignedControl& c) {
  if (c.kind != Kind::Line) return pixels(c.left, c.top, c.width, c.height);
  const int x = forms::twipsX(c.left);
  return QRect(x, forms::twipsY(c.top), forms::twipsX(c.left + c.width) - x, 1);
}

// The controls placed on the window or on one of its frames; the parts of
// composite controls (a list's viewport and scroll bars) are not controls.
std::set<std::string> placedControls(QWidget* window) {
  std::set<std::string> names;
  // The search is recursive, so the container test below is what keeps out the inner parts of
  // composite controls.
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    const QWidget* container = w->parentWidget();
    if (container != window && !qobject_cast<const QGroupBox*>(container)) continue;
    if (!w->objectName().isEmpty()) names.insert(w->objectName().toStdString());
  }
  return names;
}

}  // namespace

void expectDesign(QWidget* window, const DesignedWindow& designed,
                  const std::vector<DesignedControl>& controls) {
  // A failed ASSERT returns from this function only; the calling test runs on.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), designed.caption);
  EXPECT_EQ(window->size(), QSize(forms::twipsX(designed.width), forms::twipsY(designed.height)));

  std::set<std::string> unlisted = placedControls(window);
  for (const DesignedControl& c : controls) {
    SCOPED_TRACE(c.name);
    unlisted.erase(c.name);
    // Also recursive, so a control inside a frame is found by its name alone.
    const auto* w = window->findChild<QWidget*>(QString::fromUtf8(c.name));
    if (!w) {
      ADD_FAILURE() << "the window has no control " << c.name;
      continue;
    }
    EXPECT_TRUE(isKind(w, c.kind)) << "of class " << w->metaObject()->className();
    EXPECT_EQ(captionOf(w), c.caption ? c.caption : "");
    EXPECT_EQ(w->geometry(), expectedRect(c));
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
        << "it lies outside its container";
    // Asked relative to the container, so a disabled frame or window does not make its controls
    // count as disabled.
    EXPECT_EQ(w->isEnabledTo(w->parentWidget()), c.enabled);
    const QFont f =
        c.font ? forms::font(c.font->family, c.font->points, c.font->bold) : forms::formFont();
    EXPECT_EQ(w->font().family(), f.family());
    EXPECT_EQ(w->font().pointSizeF(), f.pointSizeF());
    EXPECT_EQ(w->font().bold(), f.bold());
  }
  // Left over are the controls that no row named.
  for (const std::string& name : unlisted) ADD_FAILURE() << "the design has no row for " << name;
}

}  // namespace kelvo::testing
