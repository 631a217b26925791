/*
 * Drives a form between its three states and flushes Qt's deferred deletions. A closed or unloaded
 * window goes only when its DeferredDelete event is delivered, and processEvents() alone does not
 * deliver it outside a running event loop, so settle() does both.
 */
#include "tests/support/window_states.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kelvo::testing {

WindowState stateOf(const forms::Form& form) {
  if (!form.isLoaded()) return WindowState::NotLoaded;
  return form.isVisible() ? WindowState::Shown : WindowState::Hidden;
}

void enter(forms::Form& form, WindowState state) {
  // NotLoaded needs no step, as the form is expected to start there.
  if (state == WindowState::Hidden) form.load();
  if (state == WindowState::Shown) form.show();
}

std::string nameOf(WindowState state) {
  switch (state) {
    case WindowState::NotLoaded:
      return "NotLoaded";
    case WindowState::Hidden:
      return "Hidden";
    case WindowState::Shown:
      return "Shown";
  }
  return "?";
}

void PrintTo(WindowState state, std::ostream* os) {
  *os << nameOf(state);
}

void closeByTitleBar(forms::Form& form) {
  form.window()->close();
  destroyClosedWindows();
}

void destroyClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void settle() {
  QCoreApplication::processEvents();
  destroyClosedWindows();
}

}  // namespace kelvo::testing
