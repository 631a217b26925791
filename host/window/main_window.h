#pragma once

// kelvo-host's main window: the output universe in the middle; the desk,
// submasters, effects, streams, command system, message injector and call
// log around it in dock panels the user may move, and the menus Project,
// View, Tools and Rig. Its size, place and panel layout are remembered
// between runs (QSettings "kelvo-host"/"kelvo-host") when it is told to.

#include <QMainWindow>
#include <QTimer>
#include <vector>

#include "host/dmx/control.h"
#include "host/host.h"
#include "host/show/show.h"

class QAction;
class QDockWidget;
class QLabel;

namespace kelvo::host::window {

class CallLogView;
class CommandBrowser;
class DeskPanel;
class DevicesDialog;
class DmxPanel;
class EffectsPanel;
class ManualWindow;
class MessageInjector;
class OutputGrid;
class ProjectMenu;
class StreamPanel;
class SubmasterPanel;
class ToolsMenu;
class Units;

class MainWindow : public QMainWindow {
 public:
  enum class Memory { Remember, Forget };

  explicit MainWindow(Host& host, Memory memory = Memory::Remember, QWidget* parent = nullptr);
  ~MainWindow() override;

  Units& units() { return *units_; }
  OutputGrid& grid() { return *grid_; }
  DeskPanel& desk() { return *desk_; }
  SubmasterPanel& submasters() { return *submasters_; }
  EffectsPanel& effects() { return *effects_; }
  StreamPanel& streams() { return *streams_; }
  CommandBrowser& commands() { return *commands_; }
  MessageInjector& injector() { return *injector_; }
  CallLogView& callLog() { return *callLog_; }
  ToolsMenu& tools() { return *tools_; }
  QMenu& rigMenu() { return *rig_; }
  // The scenes and the device list follow a rig the host was given.
  void showRig();
  DmxControl& dmx() { return dmx_; }
  DmxPanel& dmxPanel() { return *dmxPanel_; }
  // Real DMX with the command line's settings, or when it gives none and
  // the window remembers, with those the user last linked.
  void startDmx(const DmxSettings& fromCommandLine);
  const std::vector<QDockWidget*>& docks() const { return docks_; }
  static constexpr int titleMs = 250;
  // The size a window opens at on a screen with room for it.
  static constexpr QSize preferredSize{1680, 1000};
  // The call log's height in the first layout where the window has room.
  static constexpr int tallestLog = 220;

  // Opens the window inside the screen's available area (with room for its
  // frame), the panels in their first layout for that size.
  void openOn(const QRect& available);

  // The title follows the project's name and whether it changed since saved
  // (read on a short timer).
  void showProject();
  ProjectMenu& project() { return *project_; }
  // Project, Name and file: the project's name and file name typed in.
  void nameProject();
  // The window's part of a show (effects, DMX, units), filled in and
  // applied.
  void fillShow(Show& show) const;
  void applyShow(const Show& show);
  // The desk's bank moved to hold the channel, its fader focused (a double
  // click on the grid's cell).
  void showOnDesk(int channel);
  // Help > About: the version, the licence, Qt's version and the project's
  // home.
  static QString aboutText();
  // A run left with no plug-in says so in the status bar, and how to load one.
  void sayWhenNoPlugin();
  // Rig, Open rig file: the rig from the file, and a note in the status bar.
  void loadRig(const QString& file);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addMenus();
  void addPanels();
  void addUnitMenus(QMenu* view);
  // The first layout, fitted to the window's height (fitPanels).
  void resetLayout();
  void fitPanels();
  void addDeskMenu();
  // Blackout and freeze lit while on (read on the title's timer).
  void showModes();
  void addHelpMenu();
  void findCalls();
  void openRig();
  void saveRig();
  void remember() const;
  // The first of the window's close and the application's quit keeps the
  // layout as the user left it; what the other closes after it is not kept.
  void rememberOnce();
  void recall();

  Host& host_;
  Memory memory_;
  Units* units_;
  DmxControl dmx_;
  OutputGrid* grid_;
  DeskPanel* desk_;
  SubmasterPanel* submasters_;
  EffectsPanel* effects_;
  StreamPanel* streams_;
  CallLogView* callLog_;
  CommandBrowser* commands_;
  MessageInjector* injector_;
  DmxPanel* dmxPanel_;
  ToolsMenu* tools_;
  ProjectMenu* project_ = nullptr;
  QAction* blackoutAction_ = nullptr;
  QAction* freezeAction_ = nullptr;
  QLabel* blackoutLit_ = nullptr;
  QLabel* freezeLit_ = nullptr;
  QMenu* rig_ = nullptr;
  DevicesDialog* devices_ = nullptr;
  ManualWindow* manual_ = nullptr;
  std::vector<QDockWidget*> docks_;
  // The panels as the window first lays them out, for Reset layout.
  QByteArray defaultLayout_;
  QTimer titleTick_;
  bool remembered_ = false;
  // The application's quit has arrived: the window closes unasked.
  bool quitting_ = false;
};

}  // namespace kelvo::host::window
