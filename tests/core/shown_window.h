#pragma once

// Finding a loaded module's windows and controls the way a user sees them.

#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

namespace kelvo::testing {

// The one shown top-level window of that name.
inline QWidget* shownWindow(const char* name) {
  QWidget* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) {
      EXPECT_EQ(found, nullptr) << "two windows named " << name;
      found = w;
    }
  }
  EXPECT_NE(found, nullptr) << "no window named " << name;
  return found;
}

// The control of that name in `window`.
template <class W>
W* control(QWidget* window, const char* name) {
  W* w = window->findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

}  // namespace kelvo::testing
