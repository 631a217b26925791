/*
 * Builds the Tools menu from the plug-ins the host holds, and builds it anew after a module is
 * loaded, a plug-in is removed or the recording functions are set. The entries hold plug-ins
 * weakly or by number, so the menu does not keep an unloaded one alive. Steps run inside
 * guarded(), which takes the errors they throw. Check marks and enabled states are read afresh
 * when a menu is about to show.
 */
#include "host/window/tools_menu.h"

#include <QActionGroup>
#include <QFileDialog>

#include "host/window/guarded.h"
#include "host/window/status_note.h"

namespace kelvo::host::window {

ToolsMenu::ToolsMenu(Host& host, QWidget* parent) : QMenu("&Tools", parent), host_(host) {
  setObjectName("toolsMenu");
  rebuild();
}

void ToolsMenu::showTool(PluginDriver& plugin) {
  plugin.loadWindow();
  plugin.showWindow();
  // Showing may return without an error and still leave no window, so the result is checked before
  // the window state is touched.
  if (!plugin.isOpen()) {
    throw com::Error(com::codes::hostError,
                     plugin.shortName() + ": the tool window is not open after showWindow");
  }
  // showWindow leaves a minimised window minimised: brought back as the
  // Window state menu's Normal does.
  if (plugin.windowState() == 1) plugin.setWindowState(0);
}

void ToolsMenu::loadModule(const QString& file) {
  // The count before and after tells what the module brought: 3 then 5 means two plug-ins, 3 then
  // 3 that it was loaded already.
  const std::size_t before = host_.plugins().size();
  if (guarded([&] { host_.addModule(file.toStdString()); })) {
    const std::size_t added = host_.plugins().size() - before;
    showStatus(parentWidget(), added == 0
                                   ? file + " is loaded already; nothing was loaded again"
                                   : QString("Loaded %1: %2 plug-in(s)").arg(file).arg(added));
  }
  rebuild();
}

void ToolsMenu::rebuild() {
  clear();
  for (const auto& plugin : host_.plugins()) {
    if (plugin->hasTool()) addTool(plugin);
  }
  addSeparator();
  addAction("Load &module...", this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, "Load a plug-in module", {},
                                                      "Modules (*.so);;All files (*)");
    if (!file.isEmpty()) loadModule(file);
  });
  QMenu* unload = addMenu("&Unload plug-in");
  for (const auto& plugin : host_.plugins()) {
    // The number, not the plug-in, is captured, so this entry holds no reference to what it
    // unloads.
    const int number = plugin->number();
    unload->addAction(QString::fromStdString(plugin->shortName()) + QString(" (%1)").arg(number),
                      this, [this, number] {
                        guarded([&] { host_.removePlugin(number); });
                        rebuild();
                      });
  }
  addRecording();
}

void ToolsMenu::setRecording(Recording recording) {
  recording_ = std::move(recording);
  rebuild();
}

void ToolsMenu::addRecording() {
  // Until setRecording() supplies the functions, active is empty and the menu has no recording
  // entries.
  if (!recording_.active) return;
  addSeparator();
  QAction* record =
      addAction("&Record scenario...", QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] {
        // Asked again here because the shortcut works without opening the menu, when the enabled
        // state set at the last aboutToShow may be out of date.
        if (recording_.active()) {
          showStatus(parentWidget(), "A recording runs already: Tools > Stop recording ends it");
          return;
        }
        const QString file = QFileDialog::getSaveFileName(this, "Record the session as a scenario",
                                                          {}, "Scenarios (*.scn);;All files (*)");
        if (!file.isEmpty()) guarded([&] { recording_.start(file.toStdString()); });
      });
  QAction* stop =
      addAction("&Stop recording", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), this, [this] {
        if (!recording_.active()) {
          showStatus(parentWidget(), "No recording runs: Tools > Record scenario... starts one");
          return;
        }
        guarded([&] {
          // stop() returns its problem instead of throwing; throwing it here hands it to guarded()
          // like other failures.
          if (const auto problem = recording_.stop()) throw com::Error(com::codes::fail, *problem);
        });
      });
  // The receiver is the record action, not the menu: rebuild() deletes the action through clear(),
  // and the connection goes with it. Bound to the menu, it would outlive both captured actions.
  connect(this, &QMenu::aboutToShow, record, [this, record, stop] {
    record->setEnabled(!recording_.active());
    stop->setEnabled(recording_.active());
  });
}

void ToolsMenu::addTool(const std::shared_ptr<PluginDriver>& plugin) {
  const std::weak_ptr<PluginDriver> weak = plugin;
  QMenu* menu = addMenu(QString::fromStdString(plugin->shortName() + " tool window"));
  QAction* open = menu->addAction("Open");
  open->setCheckable(true);
  open->setEnabled(false);  // shows isOpen; the actions below change it
  // Turns a plain function into a handler that does nothing once the plug-in is gone and otherwise
  // holds it for the length of the call.
  const auto each = [weak](void (*act)(PluginDriver&)) {
    return [weak, act] {
      if (const auto p = weak.lock()) guarded([&] { act(*p); });
    };
  };
  menu->addAction("Show", this, each([](PluginDriver& p) { showTool(p); }));
  menu->addAction("Hide", this, each([](PluginDriver& p) { p.hideWindow(); }));
  menu->addAction("Load", this, each([](PluginDriver& p) { p.loadWindow(); }));
  menu->addAction("Unload", this, each([](PluginDriver& p) { p.unloadWindow(); }));
  QMenu* state = menu->addMenu("Window state");
  auto* states = new QActionGroup(state);
  const char* const names[] = {"Normal", "Minimised", "Maximised"};
  // The position in names is also the value passed to setWindowState(): 0 normal, 1 minimised, 2
  // maximised.
  for (int s = 0; s < 3; ++s) {
    QAction* a = state->addAction(names[s]);
    a->setCheckable(true);
    states->addAction(a);
    connect(a, &QAction::triggered, this, [weak, s] {
      if (const auto p = weak.lock()) guarded([&] { p->setWindowState(s); });
    });
  }
  connect(menu, &QMenu::aboutToShow, this, [weak, open, states] {
    const auto p = weak.lock();
    if (!p) return;
    guarded([&] {
      open->setChecked(p->isOpen());
      const int s = p->windowState();
      // A state outside 0 to 2 leaves the marks alone. setChecked() does not emit triggered, so
      // showing the state does not set it again.
      if (s >= 0 && s < states->actions().size()) states->actions()[s]->setChecked(true);
    });
  });
}

}  // namespace kelvo::host::window
