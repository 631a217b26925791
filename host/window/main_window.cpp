/*
 * Builds the host's main window and ties its panels, menus and stored settings to one Host. The
 * constructor makes the panels, docks them, adds the menus, keeps the untouched layout, sizes the
 * window and only then lays remembered settings over it; several of these steps rely on the one
 * before. User actions go to the Host, mostly through guarded, while a timer reads the project and
 * output state back into the title, menu and status bar. Units is shared by the grid, desk and
 * submasters, and its changed signal keeps the menus in step. Shows pass through fillShow and
 * applyShow, and settings through remember and recall, with startDmx reading the DMX part.
 */
#include "host/window/main_window.h"

#include <algorithm>
#include <array>

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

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
#include "host/window/output_model.h"
#include "host/window/project_menu.h"
#include "host/window/screen_fit.h"
#include "host/window/status_note.h"
#include "host/window/stream_panel.h"
#include "host/window/submaster_panel.h"
#include "host/window/tools_menu.h"
#include "host/window/units.h"
#include "host/window/window_menu.h"
#include "platform/forms/message_box.h"

namespace kelvo::host::window {

namespace {

// Each call opens the same store anew. QSettings cannot be copied, so the object is built directly
// in the caller's variable.
QSettings settings() {
  return QSettings("kelvo-host", "kelvo-host");
}

// The units as a show file names them, in the order of Units' kinds.
constexpr std::array<const char*, 3> levelNames{"0-255", "percent", "hex"};
constexpr std::array<const char*, 2> channelNames{"universe.slot", "absolute"};

}  // namespace

// The DMX problem callback holds `host` by reference, so the Host has to outlive this window. The
// panels made with `this` as parent belong to the window, and docking later moves them under their
// docks.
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
  connect(&grid_->view(), &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& cell) { showOnDesk(OutputModel::channelAt(cell)); });
  // The icon the desktop entry names, from the installed icon theme, else
  // the one built into the program.
  QIcon builtIn;
  for (int size : {32, 64, 256})
    builtIn.addFile(QString(":/kelvo-host/icon/kelvo-host-%1.png").arg(size));
  setWindowIcon(QIcon::fromTheme("kelvo-host", builtIn));
  // Taken after the docks are placed and before openOn, because openOn calls resetLayout, which
  // restores this state. Taken after recall, it would make the user's last layout the default.
  defaultLayout_ = saveState();
  openOn(screen()->availableGeometry());
  statusBar();
  // Project edits, blackout and freeze are polled here, so a change made anywhere in the Host
  // shows at the next tick without a signal of its own.
  connect(&titleTick_, &QTimer::timeout, this, [this] {
    showProject();
    showModes();
  });
  titleTick_.start(titleMs);
  // Comes after openOn, so remembered geometry and panels win over the fitted ones; with nothing
  // stored, the fitted ones stay.
  if (memory_ == Memory::Remember) recall();
  // Every way out keeps the layout: a signal ends the run through the
  // application's quit, which closes the floating panels before the
  // window, so the layout is taken when the quit arrives.
  qApp->installEventFilter(this);
  showProject();
}

MainWindow::~MainWindow() = default;

namespace {

// A panel of fixed controls in a frameless scroll area, so that its dock
// may be smaller than the panel on a small screen and the panel scrolls
// instead of being cut.
QWidget* scrolled(QWidget* panel) {
  auto* area = new QScrollArea;
  // Named after the panel, so it has to run while the panel's object name is set; a panel "x" gets
  // an area "xScroll".
  area->setObjectName(panel->objectName() + "Scroll");
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  // Tab goes into the panel, not to the area around it.
  area->setFocusPolicy(Qt::NoFocus);
  // The area takes ownership of the panel here, and the dock in turn takes ownership of the area.
  area->setWidget(panel);
  return area;
}

}  // namespace

// The desk on the right, the submasters, effects, streams, message injector
// and DMX tabbed below it; the call log and the command system side by side
// at the bottom. At 1366 x 768 every panel shows whole; on smaller screens
// the panels of fixed controls scroll.
void MainWindow::addPanels() {
  // Lets one dock area be split in both directions, which the stacked and side by side docks below
  // and the user's own rearranging need.
  setDockNestingEnabled(true);
  const auto dock = [this](const QString& title, QWidget* panel, Qt::DockWidgetArea area) {
    auto* d = new QDockWidget(title, this);
    // saveState and restoreState find docks by object name. Renaming a panel therefore makes
    // layouts stored earlier lose track of its dock.
    d->setObjectName(panel->objectName() + "Dock");
    // Out of the window first, so that Tab walks the panels in the docks'
    // order whether or not a panel scrolls.
    panel->setParent(nullptr);
    // The call log and the streams go into their docks directly, without a scroll area around
    // them. findCalls counts on this: it expects the call log's parent to be the dock itself.
    const bool list = panel == callLog_ || panel == streams_;
    d->setWidget(list ? panel : scrolled(panel));
    addDockWidget(area, d);
    // The order of the dock calls below fixes the indexes used elsewhere: 0 is the desk, 1 the
    // submasters and 6 the call log. A new dock put in before the call log shifts them, and
    // fitPanels and showOnDesk have to follow.
    docks_.push_back(d);
    return d;
  };
  QDockWidget* desk = dock("Desk", desk_, Qt::RightDockWidgetArea);
  QDockWidget* subs = dock("Submasters", submasters_, Qt::RightDockWidgetArea);
  QDockWidget* effects = dock("Effects and scenes", effects_, Qt::RightDockWidgetArea);
  QDockWidget* streams = dock("Streams", streams_, Qt::RightDockWidgetArea);
  QDockWidget* injector = dock("Message injector", injector_, Qt::RightDockWidgetArea);
  QDockWidget* dmx = dock("DMX", dmxPanel_, Qt::RightDockWidgetArea);
  QDockWidget* log = dock("Call log", callLog_, Qt::BottomDockWidgetArea);
  QDockWidget* commands = dock("Command system", commands_, Qt::BottomDockWidgetArea);
  splitDockWidget(desk, subs, Qt::Vertical);
  // Each dock is tabbed onto the one before, which gives the tab order submasters, effects,
  // streams, injector, DMX; raising the submasters puts that tab in front.
  tabifyDockWidget(subs, effects);
  tabifyDockWidget(effects, streams);
  tabifyDockWidget(streams, injector);
  tabifyDockWidget(injector, dmx);
  subs->raise();
  splitDockWidget(log, commands, Qt::Horizontal);
  resizeDocks({log, commands}, {700, 400}, Qt::Horizontal);
}

namespace {

// The height a dock needs to show its panel whole: the dock's title and
// frame around the panel's own minimum.
int wholeHeight(const QDockWidget* dock, const QWidget* panel) {
  // The dock's minimum counts only the scroll area's small minimum, so that is swapped for the
  // panel's. With a dock minimum of 130, an area minimum of 100 and a panel minimum of 300, the
  // result is 130 - 100 + 300 = 330.
  return dock->minimumSizeHint().height() - dock->widget()->minimumSizeHint().height() +
         panel->minimumSizeHint().height();
}

int widestPanel(std::initializer_list<const QWidget*> panels) {
  int widest = 0;
  for (const QWidget* p : panels) widest = std::max(widest, p->minimumSizeHint().width());
  return widest;
}

}  // namespace

// The right column as wide as its widest panel, the desk and the tab group
// below it as high as their panels, the call log the height that is left
// (at least its own minimum, at most tallestLog).
void MainWindow::fitPanels() {
  // Indexes follow the order in which addPanels made the docks. The submasters' dock stands for
  // the whole tab group, since tabbed docks share one size.
  QDockWidget* desk = docks_.at(0);
  QDockWidget* group = docks_.at(1);
  QDockWidget* log = docks_.at(6);
  // The difference between the desk dock's minimum width and its content's is the frame, added
  // once to the widest panel's width.
  resizeDocks({desk},
              {widestPanel({desk_, submasters_, effects_, streams_, injector_, dmxPanel_}) +
               desk->minimumSizeHint().width() - desk->widget()->minimumSizeHint().width()},
              Qt::Horizontal);
  // The tallest panel sets the height for the whole group. The streams panel counts for the width
  // above but not here.
  const int groupHeight = std::max({wholeHeight(group, submasters_), wholeHeight(group, effects_),
                                    wholeHeight(group, injector_), wholeHeight(group, dmxPanel_)});
  const int deskHeight = wholeHeight(desk, desk_);
  const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
  // A throwaway tab bar with one tab, made only to measure how high the current style draws it;
  // the real one belongs to the main window's dock layout and is not reached from here.
  QTabBar tabs;
  tabs.addTab(group->windowTitle());
  const int tabBar = tabs.sizeHint().height();
  // What remains after the bars, both upper docks and the two separators. For example 768 - 25 -
  // 25 - 250 - 300 - 30 - 2 * 5 = 128. It may be negative in a low window, which the clamp below
  // turns into the log's minimum.
  const int left = height() - menuBar()->sizeHint().height() - statusBar()->sizeHint().height() -
                   deskHeight - groupHeight - tabBar - 2 * separator;
  // std::clamp requires its lower bound not to exceed the upper one, so the upper bound is raised
  // to the log's minimum whenever that is larger than tallestLog.
  const int logHeight = std::clamp(left, log->minimumSizeHint().height(),
                                   std::max(log->minimumSizeHint().height(), tallestLog));
  // A tabbed dock's size holds its tab bar.
  resizeDocks({desk, group, log}, {deskHeight, groupHeight + tabBar, logHeight}, Qt::Vertical);
}

// Runs after addPanels, because the View menu lists the docks and the Desk menu reaches into
// controls of the desk and effects panels.
void MainWindow::addMenus() {
  project_ = new ProjectMenu(host_, *this, memory_ == Memory::Remember);
  menuBar()->addMenu(project_);

  QMenu* view = menuBar()->addMenu("&View");
  auto* modes = new QActionGroup(view);
  for (const auto& [caption, mode] : {std::pair<const char*, int>{"&Exec", 1}, {"E&dit", 2}}) {
    QAction* a = view->addAction(caption);
    a->setCheckable(true);
    a->setChecked(host_.state().viewMode == mode);
    modes->addAction(a);
    // The `mode = mode` capture makes a copy of the structured binding, which a lambda could not
    // portably capture by its plain name before C++20. The same form is used for the units below.
    connect(a, &QAction::triggered, this,
            [this, mode = mode] { guarded([&] { host_.setView(mode); }); });
  }

  view->addSeparator();
  addUnitMenus(view);

  view->addAction("&Find in the call log", QKeySequence::Find, this, [this] { findCalls(); });
  view->addSeparator();
  // Each dock supplies its own action, whose tick follows the dock even when the user closes it by
  // its title bar.
  for (QDockWidget* d : docks_) view->addAction(d->toggleViewAction());
  view->addSeparator();
  view->addAction("&Reset layout", this, [this] { resetLayout(); })->setObjectName("resetLayout");

  addDeskMenu();
  menuBar()->addMenu(tools_);
  menuBar()->addMenu(new WindowMenu(this));

  rig_ = menuBar()->addMenu("&Rig");
  rig_->addAction("&Open rig file...", this, [this] { openRig(); });
  rig_->addAction("&Save rig as...", this, [this] { saveRig(); });
  // Made at the first use and kept. Reloading on each opening makes the list match the rig of that
  // moment; showRig reloads it after later changes.
  rig_->addAction("&Devices", this, [this] {
    if (!devices_) devices_ = new DevicesDialog(host_, this);
    devices_->reload();
    devices_->show();
  });
  addHelpMenu();
}

// The desk's keys: Go on Space (unless a focused button or check box takes
// it, eventFilter), Blackout and Freeze, each as the desk's own control.
void MainWindow::addDeskMenu() {
  QMenu* desk = menuBar()->addMenu("&Desk");
  desk->setObjectName("deskMenu");
  // Clicks the panel's own button instead of calling the Host, so key, menu and mouse run the same
  // handler, and nothing happens while the button is disabled.
  desk->addAction("&Go", QKeySequence(Qt::Key_Space), this, [this] { effects_->go().click(); })
      ->setObjectName("goAction");
  blackoutAction_ = desk->addAction("&Blackout", QKeySequence(Qt::CTRL | Qt::Key_B), this,
                                    [this] { desk_->blackout().click(); });
  freezeAction_ = desk->addAction("&Freeze", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this,
                                  [this] { desk_->freeze().click(); });
  for (QAction* a : {blackoutAction_, freezeAction_}) a->setCheckable(true);
  // Lit while on, on the desk and in the status bar.
  const QString lit =
      QString("QCheckBox:checked { background: %1; color: white; }").arg(failureColour);
  desk_->blackout().setStyleSheet(lit);
  desk_->freeze().setStyleSheet(lit);
  // Loops over the addresses of the two members, so the new labels are stored in them. Both start
  // hidden, and showModes alone decides when they are seen.
  for (QLabel** label : {&blackoutLit_, &freezeLit_}) {
    *label = new QLabel(label == &blackoutLit_ ? " BLACKOUT " : " FREEZE ", this);
    (*label)->setStyleSheet(
        QString("QLabel { background: %1; color: white; font-weight: bold; }").arg(failureColour));
    (*label)->hide();
    statusBar()->addPermanentWidget(*label);
  }
  blackoutLit_->setObjectName("blackoutLit");
  freezeLit_->setObjectName("freezeLit");
}

// The output is the authority here: a tick toggled by the menu is set again from its real state at
// each timer step. setChecked does not emit triggered, so this never clicks the desk's controls.
void MainWindow::showModes() {
  const ChannelOutput& output = host_.output();
  blackoutLit_->setVisible(output.blackout());
  freezeLit_->setVisible(output.frozen());
  blackoutAction_->setChecked(output.blackout());
  freezeAction_->setChecked(output.frozen());
}

QString MainWindow::aboutText() {
  // All values go into one arg call, which fills the places in a single pass, so a percent sign
  // with a digit inside a value is left alone.
  return QString(
             "kelvo-host %1\n"
             "The reference lighting host for plug-in modules: it loads them, plays the "
             "desk, the output and the message bus for them and shows every call across "
             "the boundary.\n\n"
             "Licence: %2\n"
             "Built with Qt %3, running on Qt %4\n"
             "Home: %5")
      .arg(QCoreApplication::applicationVersion(), KELVO_LICENCE, QT_VERSION_STR, qVersion(),
           KELVO_HOMEPAGE);
}

void MainWindow::addHelpMenu() {
  QMenu* help = menuBar()->addMenu("&Help");
  // The manual window is built when first asked for and reused after that; raise brings it forward
  // when it is already open behind another window.
  help->addAction("&Manual", QKeySequence::HelpContents, this, [this] {
    if (!manual_) manual_ = new ManualWindow(this);
    manual_->show();
    manual_->raise();
  });
  help->addAction("&About kelvo-host", this, [] {
    forms::messageBox(aboutText().toStdString(), "About kelvo-host", forms::BoxIcon::Information);
  });
}

// The call log's filter, its panel shown, ready for typing.
void MainWindow::findCalls() {
  // The cast gives null if the call log does not sit directly in a dock. The filter is then still
  // focused, only without its panel being brought forward.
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
  // The menu only asks for a unit, and the changed signal sets the ticks. That way a unit set by
  // recall or applyShow is ticked as well, and since setChecked does not emit triggered, no loop
  // arises.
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

// The command line wins as a whole: if it asks for anything, no remembered value is mixed in.
// Otherwise the remembered settings are read, provided the window remembers at all, and with
// nothing wanted DMX stays unlinked.
void MainWindow::startDmx(const DmxSettings& fromCommandLine) {
  if (!DmxControl::built) return;
  DmxSettings wanted = fromCommandLine;
  if (!wanted.any() && memory_ == Memory::Remember) {
    const QSettings s = settings();
    try {
      // remember writes an empty text when there is no output or input, so these two are tested
      // for emptiness. The keys further down are tested for presence, and a missing one leaves the
      // value in `wanted` as it was.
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
      // One unreadable value drops all the remembered settings, so DMX is never linked with half
      // of them.
      host_.state().report(std::string("the remembered DMX settings are not used: ") + e.what());
      return;
    }
  }
  if (!wanted.any()) return;
  try {
    // link may refuse the settings by throwing invalid_argument; the refusal is reported and the
    // panel is then refreshed either way, so it shows the state that really holds.
    dmx_.link(wanted);
  } catch (const std::invalid_argument& e) {
    host_.state().report(std::string("DMX is not linked: ") + e.what());
  }
  dmxPanel_->showState();
}

void MainWindow::openOn(const QRect& available) {
  // The geometry comes first because fitPanels, called by resetLayout, shares out the window's
  // current height.
  setGeometry(fittedGeometry(available, preferredSize, usualFrame));
  resetLayout();
}

void MainWindow::resetLayout() {
  // The order matters: the state puts the docks back in their places, show brings back closed
  // ones, and fitPanels sizes them last, as restoring afterwards would overwrite its sizes.
  restoreState(defaultLayout_);
  for (QDockWidget* d : docks_) d->show();
  fitPanels();
}

// Both names are collected before the Host hears of either, so cancelling the second question also
// leaves the first name unchanged.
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
  // The note appears only on success, while showRig runs in both cases, so the scenes and the
  // devices list show whatever rig the Host holds afterwards.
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
  // An empty name means the user cancelled the file dialog. A failure while writing is shown by
  // guarded.
  if (file.isEmpty()) return;
  guarded([&] { writeRigFile(host_.rig(), file.toStdString()); });
}

void MainWindow::sayWhenNoPlugin() {
  if (host_.plugins().empty()) {
    // Given without a time limit, so it stays until another message replaces it or it is cleared.
    statusBar()->showMessage("No plug-in is loaded: Tools > Load module... loads one");
  }
}

// The beat source is stored as its item's data, not its position, so reordering the box does not
// change what a saved show means. The units are stored by name, with the enum value as index into
// the name arrays.
void MainWindow::fillShow(Show& show) const {
  show.effects = ShowEffects{effects_->bpm().value(), effects_->beatSource().currentData().toInt(),
                             effects_->effectSpeed().value(), effects_->effect().value(),
                             effects_->soundToLight().isChecked()};
  show.dmx = dmx_.settings();
  show.units = ShowUnits{levelNames[static_cast<std::size_t>(units_->level())],
                         channelNames[static_cast<std::size_t>(units_->channel())]};
}

// Each part of a show is optional, and a part that is absent leaves the window's present setting
// untouched.
void MainWindow::applyShow(const Show& show) {
  if (const auto& e = show.effects) {
    // As the show left them, without telling the plug-ins of each.
    const QSignalBlocker bpm(effects_->bpm()), source(effects_->beatSource()),
        speed(effects_->effectSpeed()), effect(effects_->effect()),
        soundToLight(effects_->soundToLight());
    effects_->bpm().setValue(e->bpm);
    effects_->beatSource().setCurrentIndex(effects_->beatSource().findData(e->beatSource));
    effects_->effectSpeed().setValue(e->speed);
    effects_->effect().setValue(e->effect);
    effects_->soundToLight().setChecked(e->soundToLight);
  }
  // Equal settings are skipped, so opening a show that wants what is already linked does not link
  // again.
  if (show.dmx && DmxControl::built && *show.dmx != dmx_.settings()) {
    try {
      dmx_.link(*show.dmx);
    } catch (const std::invalid_argument& e) {
      host_.state().report(std::string("DMX is not linked: ") + e.what());
    }
    dmxPanel_->showState();
  }
  if (const auto& u = show.units) {
    // Turns the name back into its enum value by position: "percent" is at index 1 and becomes the
    // level of value 1. A name that matches none leaves the unit as it is. The arrays must
    // therefore keep the enums' order.
    for (std::size_t i = 0; i < levelNames.size(); ++i) {
      if (u->levels == levelNames[i]) units_->setLevel(static_cast<Units::Level>(i));
    }
    for (std::size_t i = 0; i < channelNames.size(); ++i) {
      if (u->channels == channelNames[i]) units_->setChannel(static_cast<Units::Channel>(i));
    }
  }
}

void MainWindow::showOnDesk(int channel) {
  // The channel becomes the desk's first one where possible. Near the end the first channel stops
  // at its maximum: if that were 1009, channel 1020 would give 1009, and the fader focused below
  // would be 1020 - 1009 = 11.
  QSpinBox& first = desk_->firstChannel();
  first.setValue(std::min(channel, first.maximum()));
  // The dock is shown and raised before the focus moves, since a fader in a closed dock could not
  // take the keys.
  docks_.at(0)->show();
  docks_.at(0)->raise();
  desk_->fader(channel - first.value()).setFocus(Qt::OtherFocusReason);
}

void MainWindow::showRig() {
  effects_->showScenes();
  // The dialog exists only once the user has opened it.
  if (devices_) devices_->reload();
}

// The project's name, marked while the show changed since it was saved.
void MainWindow::showProject() {
  const HostState& state = host_.state();
  // Qt replaces the "[*]" with its modified mark when setWindowModified is given true, and with
  // nothing otherwise, so the marker has to stay in the title text.
  setWindowTitle(QString("%1 (%2)[*] - kelvo-host")
                     .arg(QString::fromStdString(state.project.name),
                          QString::fromStdString(state.project.baseFilename)));
  setWindowModified(state.edits != state.savedEdits);
}

// On a first run the stored layout is empty and the two restore calls change nothing, while the
// numbers fall back to the defaults given here. The DMX keys are left to startDmx.
void MainWindow::recall() {
  const QSettings s = settings();
  restoreGeometry(s.value("window/geometry").toByteArray());
  restoreState(s.value("window/panels").toByteArray());
  desk_->firstChannel().setValue(s.value("desk/firstChannel", 1).toInt());
  effects_->bpm().setValue(s.value("desk/bpm", 120).toInt());
  // The stored number is clamped before the cast, so a value out of range cannot become an enum
  // value that does not exist: 7 turns into Hex, -1 into the first unit.
  units_->setLevel(static_cast<Units::Level>(
      std::clamp(s.value("view/levels", 0).toInt(), 0, static_cast<int>(Units::Level::Hex))));
  units_->setChannel(static_cast<Units::Channel>(std::clamp(
      s.value("view/channels", 0).toInt(), 0, static_cast<int>(Units::Channel::Absolute))));
}

// Keys and formats have to match what recall and startDmx read. Universes 1 and 2, for example,
// are stored as "1,2", the text parseOutUniverses gets back.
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
  // The empty text is written on purpose: it overwrites an input universe from an earlier run that
  // is no longer in use.
  s.setValue("dmx/in", dmx.inUniverse ? QString::number(*dmx.inUniverse) : QString());
  s.setValue("dmx/priority", dmx.priority);
  s.setValue("dmx/name", QString::fromStdString(dmx.sourceName));
  s.setValue("dmx/merge", QString::fromStdString(mergeName(dmx.merge)));
  s.setValue("view/levels", static_cast<int>(units_->level()));
  s.setValue("view/channels", static_cast<int>(units_->channel()));
}

// Installed on the application, so it sees events of objects in other windows too, not just this
// one. Apart from the Space case, events are passed on, the quit included.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && qobject_cast<QAbstractButton*>(watched)) {
    // Space presses the focused button or check box, not Go.
    const auto* key = static_cast<QKeyEvent*>(event);
    // Accepting a ShortcutOverride tells Qt to deliver the key to the focused widget as an
    // ordinary key press instead of firing the shortcut. Only a bare Space is claimed; with a
    // modifier it goes the usual way.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
      event->accept();
      return true;
    }
  }
  if (watched == qApp && event->type() == QEvent::Quit) {
    // The run ends whatever the show: nobody is asked any more.
    quitting_ = true;
    // Runs while the panels are still open, ahead of the closing that follows the quit.
    rememberOnce();
  }
  return QMainWindow::eventFilter(watched, event);
}

// The first call wins. Closing the window and the quit that follows both come here, and a second
// save would store the layout with floating panels already closed.
void MainWindow::rememberOnce() {
  if (memory_ != Memory::Remember || remembered_) return;
  remember();
  remembered_ = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // settle answering false keeps the window open and the run going. Once a quit has arrived the
  // question is skipped, so the close cannot be held up by it.
  if (!quitting_ && !project_->settle()) {
    event->ignore();
    return;
  }
  rememberOnce();
  event->accept();
  // The host's window ends the run, whatever plug-in windows are open.
  QApplication::quit();
}

}  // namespace kelvo::host::window
