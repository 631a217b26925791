/*
 * Looks up windows and controls by Qt object name, afresh on each call, so no widget pointer is
 * kept between calls. The find functions ask only that a widget exists; the reachable ones build
 * on them and also demand that it is shown and, for a control, enabled.
 */
#include "host/scenario_runner/widget_tree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <string_view>

#include "host/scenario_runner/failure.h"

namespace kelvo::scenario {

QWidget* findWindow(const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == wanted) return w;
  }
  return nullptr;
}

QWidget* findControl(const ControlRef& ref) {
  QWidget* window = findWindow(ref.window);
  if (!window) fail(ref.window + " loaded", "no loaded window of that name");
  auto* control = window->findChild<QWidget*>(QString::fromStdString(ref.control));
  if (!control) fail("a control " + ref.describe(), "none of that name in " + ref.window);
  return control;
}

QWidget* reachableWindow(const std::string& name) {
  QWidget* window = findWindow(name);
  if (!window) fail(name + " shown", "no loaded window of that name");
  if (!window->isVisible()) fail(name + " shown", "a hidden window");
  return window;
}

QWidget* reachableControl(const ControlRef& ref) {
  // The window is checked first: a control in a hidden window is itself not visible, and the
  // message would otherwise blame the control.
  reachableWindow(ref.window);
  QWidget* control = findControl(ref);
  if (!control->isVisible()) fail(ref.describe() + " shown", "a hidden control");
  if (!control->isEnabled()) fail(ref.describe() + " enabled", "a disabled control");
  return control;
}

std::string kindOf(const QWidget* control) {
  // The platform's controls are named by their layer, without the
  // project's namespace around it.
  std::string_view name = control->metaObject()->className();
  constexpr std::string_view project = "kelvo::";
  if (name.starts_with(project)) name.remove_prefix(project.size());
  return "a " + std::string(name);
}

void settle() {
  // The null receiver takes in the deferred deletions of all this thread's objects, while other
  // kinds of posted events stay queued.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kelvo::scenario
