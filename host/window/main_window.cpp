#include "host/window/main_window.h"

#include <algorithm>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>

#include "host/rig/rig_writer.h"
#include "host/window/call_log_view.h"
#include "host/window/command_browser.h"
#include "host/window/desk_panel.h"
#include "host/window/devices_dialog.h"
#include "host/window/dmx_panel.h"
#include "host/window/effects_panel.h"
#include "host/window/guarded.h"
#include "host/window/manual_window.h"
#include "host/window/message_injector.h"
#include "host/window/output_grid.h"
#include "host/window/status_note.h"
#include "host/window/stream_panel.h"
#include "host/window/submaster_panel.h"
#include "host/window/tools_menu.h"
#include "host/window/units.h"
#include "platform/forms/message_box.h"

namespace kelvo::host::window {

namespace {

QSettings settings() {
  return QSettings("kelvo-host", "kelvo-host");
}

}  // namespace

MainWindow::MainWindow(Host& host, Memory memory, QWidget* parent)
    : QMainWindow(parent),
      host_(host),
      memory_(memory),
      units_(new Units(this)),
      dmx_(host, [&host](const std::string& problem) { host.state().report(problem); }),
      grid_(new OutputGrid(host, *units_, this)),
      desk_(new DeskPanel(host, *units_, this)),
      submasters_(new SubmasterPanel(host, *units_, this)),
      effects_(new EffectsPanel(host, this)),
      streams_(new StreamPanel(host, this)),
      callLog_(new CallLogView(host, this)),
      commands_(new CommandBrowser(host, this)),
      injector_(new MessageInjector(host, this)),
      dmxPanel_(new DmxPanel(dmx_, this)),
      tools_(new ToolsMenu(host, this)) {
  setObjectName("kelvo-host");
  setCentralWidget(grid_);
  addPanels();
  addMenus();
  // The icon the desktop entry names, from the installed icon theme.
  setWindowIcon(QIcon::fromTheme("kelvo-host"));
  resize(1680, 1000);
  defaultLayout_ = saveState();
  statusBar();
  connect(&titleTick_, &QTimer::timeout, this, [this] { showProject(); });
  titleTick_.start(titleMs);
  if (memory_ == Memory::Remember) recall();
  showProject();
}

MainWindow::~MainWindow() = default;

// The desk on the right, the submasters, effects and streams tabbed below
// it; the call log, the command system and the
// injector side by side at the bottom. Small enough for a laptop's screen.
void MainWindow::addPanels() {
  setDockNestingEnabled(true);
  const auto dock = [this](const QString& title, QWidget* panel, Qt::DockWidgetArea area) {
    auto* d = new QDockWidget(title, this);
    d->setObjectName(panel->objectName() + "Dock");
    d->setWidget(panel);
    addDockWidget(area, d);
    docks_.push_back(d);
    return d;
  };
  QDockWidget* desk = dock("Desk", desk_, Qt::RightDockWidgetArea);
  QDockWidget* subs = dock("Submasters", submasters_, Qt::RightDockWidgetArea);
  QDockWidget* effects = dock("Effects and scenes", effects_, Qt::RightDockWidgetArea);
  QDockWidget* streams = dock("Streams", streams_, Qt::RightDockWidgetArea);
  QDockWidget* log = dock("Call log", callLog_, Qt::BottomDockWidgetArea);
  QDockWidget* commands = dock("Command system", commands_, Qt::BottomDockWidgetArea);
  QDockWidget* injector = dock("Message injector", injector_, Qt::BottomDockWidgetArea);
  QDockWidget* dmx = dock("DMX", dmxPanel_, Qt::BottomDockWidgetArea);
  splitDockWidget(desk, subs, Qt::Vertical);
  tabifyDockWidget(subs, effects);
  tabifyDockWidget(effects, streams);
  subs->raise();
  splitDockWidget(log, commands, Qt::Horizontal);
  tabifyDockWidget(commands, injector);
  tabifyDockWidget(injector, dmx);
  commands->raise();
  resizeDocks({log, commands}, {700, 400}, Qt::Horizontal);
  resizeDocks({log}, {220}, Qt::Vertical);
}

QAction* MainWindow::projectAction(QMenu* menu, const QString& caption, void (Host::*step)(),
                                   const QString& done) {
  return menu->addAction(caption, this, [this, step, done] {
    Host& host = host_;
    if (guarded([&host, step] { (host.*step)(); })) {
      statusBar()->showMessage(done.arg(QString::fromStdString(host_.state().project.name)),
                               statusNoteMs);
    }
    showProject();
  });
}

void MainWindow::addMenus() {
  QMenu* project = menuBar()->addMenu("&Project");
  projectAction(project, "&New", &Host::newProject, "New project: %1")
      ->setShortcut(QKeySequence::New);
  projectAction(project, "&Open", &Host::openProject, "Project opened: %1")
      ->setShortcut(QKeySequence::Open);
  projectAction(project, "&Save", &Host::saveProject, "Project saved: %1")
      ->setShortcut(QKeySequence::Save);
  project->addAction("&Name and file...", this, [this] { nameProject(); });
  project->addSeparator();
  project->addAction("&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), qApp, &QApplication::quit);

  QMenu* view = menuBar()->addMenu("&View");
  auto* modes = new QActionGroup(view);
  for (const auto& [caption, mode] : {std::pair<const char*, int>{"&Exec", 1}, {"E&dit", 2}}) {
    QAction* a = view->addAction(caption);
    a->setCheckable(true);
    a->setChecked(host_.state().viewMode == mode);
    modes->addAction(a);
    connect(a, &QAction::triggered, this,
            [this, mode = mode] { guarded([&] { host_.setView(mode); }); });
  }

  view->addSeparator();
  addUnitMenus(view);

  view->addAction("&Find in the call log", QKeySequence::Find, this, [this] { findCalls(); });
  view->addSeparator();
  for (QDockWidget* d : docks_) view->addAction(d->toggleViewAction());
  view->addSeparator();
  view->addAction("&Reset layout", this, [this] { resetLayout(); })->setObjectName("resetLayout");

  menuBar()->addMenu(tools_);

  rig_ = menuBar()->addMenu("&Rig");
  rig_->addAction("&Open rig file...", this, [this] { openRig(); });
  rig_->addAction("&Save rig as...", this, [this] { saveRig(); });
  rig_->addAction("&Devices", this, [this] {
    if (!devices_) devices_ = new DevicesDialog(host_, this);
    devices_->reload();
    devices_->show();
  });
  addHelpMenu();
}

void MainWindow::addHelpMenu() {
  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction("&Manual", QKeySequence::HelpContents, this, [this] {
    if (!manual_) manual_ = new ManualWindow(this);
    manual_->show();
    manual_->raise();
  });
  help->addAction("&About kelvo-host", this, [] {
    forms::messageBox("kelvo-host " + QCoreApplication::applicationVersion().toStdString() +
                          "\nThe reference lighting host for plug-in modules: it loads them, "
                          "plays the desk, the output and the message bus for them and shows "
                          "every call across the boundary.",
                      "About kelvo-host");
  });
}

// The call log's filter, its panel shown, ready for typing.
void MainWindow::findCalls() {
  auto* dock = qobject_cast<QDockWidget*>(callLog_->parentWidget());
  if (dock) {
    dock->show();
    dock->raise();
  }
  callLog_->memberFilter().setFocus(Qt::ShortcutFocusReason);
  callLog_->memberFilter().selectAll();
}

// Levels and channels in the units the user reads (units.h).
void MainWindow::addUnitMenus(QMenu* view) {
  QMenu* levels = view->addMenu("&Levels as");
  levels->setObjectName("levelUnits");
  auto* levelGroup = new QActionGroup(levels);
  for (const auto& [caption, unit] : {std::pair{"0-&255", Units::Level::Dmx},
                                      {"&Percent", Units::Level::Percent},
                                      {"&Hex", Units::Level::Hex}}) {
    QAction* a = levels->addAction(caption);
    a->setCheckable(true);
    a->setChecked(units_->level() == unit);
    levelGroup->addAction(a);
    connect(a, &QAction::triggered, this, [this, unit = unit] { units_->setLevel(unit); });
    connect(units_, &Units::changed, a,
            [this, a, unit = unit] { a->setChecked(units_->level() == unit); });
  }
  QMenu* channels = view->addMenu("&Channels as");
  channels->setObjectName("channelUnits");
  auto* channelGroup = new QActionGroup(channels);
  for (const auto& [caption, unit] :
       {std::pair{"&Universe.slot (2.1)", Units::Channel::UniverseSlot},
        {"&Absolute (1-1024)", Units::Channel::Absolute}}) {
    QAction* a = channels->addAction(caption);
    a->setCheckable(true);
    a->setChecked(units_->channel() == unit);
    channelGroup->addAction(a);
    connect(a, &QAction::triggered, this, [this, unit = unit] { units_->setChannel(unit); });
    connect(units_, &Units::changed, a,
            [this, a, unit = unit] { a->setChecked(units_->channel() == unit); });
  }
}

void MainWindow::startDmx(const DmxSettings& fromCommandLine) {
  if (!DmxControl::built) return;
  DmxSettings wanted = fromCommandLine;
  if (!wanted.any() && memory_ == Memory::Remember) {
    const QSettings s = settings();
    try {
      const QString out = s.value("dmx/out").toString();
      const QString in = s.value("dmx/in").toString();
      if (!out.isEmpty()) wanted.outUniverses = parseOutUniverses(out.toStdString());
      if (!in.isEmpty()) wanted.inUniverse = parseInUniverse(in.toStdString());
      if (s.contains("dmx/priority")) {
        wanted.priority = parseDmxPriority(s.value("dmx/priority").toString().toStdString());
      }
      if (s.contains("dmx/name")) {
        wanted.sourceName = parseDmxName(s.value("dmx/name").toString().toStdString());
      }
      if (s.contains("dmx/merge")) {
        wanted.merge = parseDmxMerge(s.value("dmx/merge").toString().toStdString());
      }
    } catch (const std::invalid_argument& e) {
      host_.state().report(std::string("the remembered DMX settings are not used: ") + e.what());
      return;
    }
  }
  if (!wanted.any()) return;
  try {
    dmx_.link(wanted);
  } catch (const std::invalid_argument& e) {
    host_.state().report(std::string("DMX is not linked: ") + e.what());
  }
  dmxPanel_->showState();
}

void MainWindow::resetLayout() {
  restoreState(defaultLayout_);
  for (QDockWidget* d : docks_) d->show();
}

void MainWindow::nameProject() {
  bool ok = false;
  const QString name =
      QInputDialog::getText(this, "Project", "Project name:", QLineEdit::Normal,
                            QString::fromStdString(host_.state().project.name), &ok);
  if (!ok) return;
  const QString file =
      QInputDialog::getText(this, "Project", "File name:", QLineEdit::Normal,
                            QString::fromStdString(host_.state().project.baseFilename), &ok);
  if (!ok) return;
  guarded([&] { host_.setProject(name.toStdString(), file.toStdString()); });
  showProject();
}

void MainWindow::openRig() {
  const QString file =
      QFileDialog::getOpenFileName(this, "Open a rig file", {}, "Rig files (*.json);;All (*)");
  if (file.isEmpty()) return;
  loadRig(file);
}

void MainWindow::loadRig(const QString& file) {
  if (guarded([&] { host_.loadRig(file.toStdString()); })) {
    statusBar()->showMessage(
        QString("Rig loaded: %1, %2 devices").arg(file).arg(host_.rig().devices.size()),
        statusNoteMs);
  }
  showRig();
}

void MainWindow::saveRig() {
  const QString file =
      QFileDialog::getSaveFileName(this, "Save the rig", {}, "Rig files (*.json);;All (*)");
  if (file.isEmpty()) return;
  guarded([&] { writeRigFile(host_.rig(), file.toStdString()); });
}

void MainWindow::showRig() {
  effects_->showScenes();
  if (devices_) devices_->reload();
}

// The project's name, marked while the show changed since it was saved.
void MainWindow::showProject() {
  const HostState& state = host_.state();
  setWindowTitle(QString("%1 (%2)[*] - kelvo-host")
                     .arg(QString::fromStdString(state.project.name),
                          QString::fromStdString(state.project.baseFilename)));
  setWindowModified(state.edits != state.savedEdits);
}

void MainWindow::recall() {
  const QSettings s = settings();
  restoreGeometry(s.value("window/geometry").toByteArray());
  restoreState(s.value("window/panels").toByteArray());
  desk_->firstChannel().setValue(s.value("desk/firstChannel", 1).toInt());
  effects_->bpm().setValue(s.value("desk/bpm", 120).toInt());
  units_->setLevel(static_cast<Units::Level>(
      std::clamp(s.value("view/levels", 0).toInt(), 0, static_cast<int>(Units::Level::Hex))));
  units_->setChannel(static_cast<Units::Channel>(std::clamp(
      s.value("view/channels", 0).toInt(), 0, static_cast<int>(Units::Channel::Absolute))));
}

void MainWindow::remember() const {
  QSettings s = settings();
  s.setValue("window/geometry", saveGeometry());
  s.setValue("window/panels", saveState());
  s.setValue("desk/firstChannel", desk_->firstChannel().value());
  s.setValue("desk/bpm", effects_->bpm().value());
  const DmxSettings& dmx = dmx_.settings();
  QStringList out;
  for (std::uint32_t u : dmx.outUniverses) out << QString::number(u);
  s.setValue("dmx/out", out.join(","));
  s.setValue("dmx/in", dmx.inUniverse ? QString::number(*dmx.inUniverse) : QString());
  s.setValue("dmx/priority", dmx.priority);
  s.setValue("dmx/name", QString::fromStdString(dmx.sourceName));
  s.setValue("dmx/merge", QString::fromStdString(mergeName(dmx.merge)));
  s.setValue("view/levels", static_cast<int>(units_->level()));
  s.setValue("view/channels", static_cast<int>(units_->channel()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (memory_ == Memory::Remember) remember();
  event->accept();
  // The host's window ends the run, whatever plug-in windows are open.
  QApplication::quit();
}

}  // namespace kelvo::host::window
