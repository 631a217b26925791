#pragma once

// The Tools menu: for each plug-in with a tool window a submenu that shows,
// hides, loads and unloads it and sets its window state through
// IExternalWindow, with a check mark that follows isOpen; then loading a
// module while the host runs and unloading a plug-in; and, when the
// program offers it, recording the session as a scenario.

#include <functional>
#include <optional>
#include <string>

#include <QMenu>

#include "host/host.h"

namespace kelvo::host::window {

class ToolsMenu : public QMenu {
 public:
  explicit ToolsMenu(Host& host, QWidget* parent = nullptr);

  // What "Record scenario..." and "Stop recording" do: start into a file,
  // stop (answering the problem when the file cannot be written), and
  // whether a recording runs.
  struct Recording {
    std::function<void(const std::string& file)> start;
    std::function<std::optional<std::string>()> stop;
    std::function<bool()> active;
  };
  void setRecording(Recording recording);

  // Builds the menu for the plug-ins loaded now.
  void rebuild();
  // Load module: the module loaded while the host runs, and the status bar
  // says what it brought, or that it was loaded already.
  void loadModule(const QString& file);
  // Load then show: a window closed through its title bar is unloaded, so
  // it is loaded again first, and a minimised one is set back to normal; it
  // fails when the window is not open after.
  static void showTool(PluginDriver& plugin);

 private:
  void addTool(const std::shared_ptr<PluginDriver>& plugin);
  void addRecording();

  Host& host_;
  Recording recording_;
};

}  // namespace kelvo::host::window
