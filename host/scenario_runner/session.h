#pragma once

// One scenario's run: a fresh host with the embedded rig (or the run's rig
// file), the plug-in
// modules loaded (each plug-in created and its module information read,
// Init not called) and every message box recorded, never shown. Statements
// address the first plug-in loaded.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "host/host.h"
#include "host/scenario_runner/desktop.h"
#include "host/scenario_runner/fault_probe.h"
#include "host/scenario_runner/run_state.h"
#include "host/scenario_runner/runner.h"
#include "host/scenario_runner/script.h"
#include "host/window/main_window.h"
#include "platform/forms/message_box.h"

namespace kelvo::scenario {

class Session {
 public:
  // Fails with com::Error when a module does not load. A fault sweep's
  // probe, when given, watches the host from before its first module on.
  Session(const Options& options, std::filesystem::path scenarioFolder,
          FaultProbe* probe = nullptr);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs one statement; one that does not hold throws Failure. Then forgets
  // the calls no later statement can read, so that a scenario that checks
  // or skips the calls as it goes keeps its logs short however long it runs.
  void execute(const Statement& statement);

  // The host the statements run against.
  host::Host& host() { return host_; }

 private:
  friend struct Executor;

  // Runs a host action: its failure, or a problem the host reported while
  // it ran (a plug-in failing a message delivered to it), becomes the
  // current error.
  void hostAction(const std::function<void()>& action);
  void pluginCall(const PluginCall& call);
  // Runs an act of the user on a window: the window made the active one
  // first, as a click on it would, and the application settled after it.
  void userAct(const std::string& window, const std::function<void()>& act);
  void waitUntil(const WaitUntil& wait);
  void picture(const Picture& picture);
  void forgetSettledCalls();
  // The host's main window, made and shown at its first use when the run
  // did not show it from the start.
  host::window::MainWindow& mainWindow();
  // During a wait: settled calls forgotten, and of the calls no expectation
  // has read, the oldest maxUnreadCalls kept (the newer ones counted as
  // dropped), so that a wait at any rate of calls keeps memory flat and the
  // next `expect calls` still reads the calls it compares against.
  void keepCallsBounded();
  static constexpr std::size_t maxUnreadCalls = 100000;

  // Records every box into the state, and answers questions with the
  // state's answers, while it lives.
  class BoxCapture {
   public:
    BoxCapture(RunState& state, bool print, FaultProbe* probe);
    ~BoxCapture();
    BoxCapture(const BoxCapture&) = delete;
    BoxCapture& operator=(const BoxCapture&) = delete;

   private:
    forms::BoxSink previous_;
    forms::BoxAnswerer previousAnswerer_;
  };

  // Declared before the host, so that the boxes of its shutdown are still
  // recorded and its reports still kept.
  FaultProbe* probe_;
  RunState state_;
  BoxCapture boxes_;
  std::vector<std::string> reported_;
  std::filesystem::path folder_;
  host::Host host_;
  std::shared_ptr<host::PluginDriver> plugin_;
  std::optional<std::string> pictures_;
  Desktop desktop_;
  // Made after the host and gone before it.
  std::unique_ptr<host::window::MainWindow> window_;
  // The show file Open... picks while `host window open` runs.
  QString pickedShow_;
  // What Options::attach gave; it goes before the host.
  std::shared_ptr<void> attached_;
};

}  // namespace kelvo::scenario
