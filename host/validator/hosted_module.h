#pragma once

// The module as a host has it: a fresh reference host in the check's
// process, the module loaded into it through its entry points (registered
// privately, its first class created, its module information read; Init
// not called), and every message box recorded, never shown. What the checks
// of the plug-in object and its windows start from.

#include <functional>
#include <memory>
#include <string>

#include <QApplication>

#include "host/host.h"
#include "host/scenario_runner/scenario_run.h"
#include "platform/forms/message_box.h"

namespace kelvo::validator {

// The application the plug-in's windows live in, the scenario runner's on
// the offscreen platform; made in the check's process only, once its forks
// are done.
using scenario::offscreenApplication;

class HostedModule {
 public:
  // What the fault sweep watches: the host before the module is loaded
  // (where it orders its failure), and each box as it comes.
  struct Watch {
    std::function<void(host::Host&)> beforeLoading;
    std::function<void(const forms::Box&)> box;
  };

  // Fails with com::Error when the host refuses the module.
  explicit HostedModule(const std::string& module, Watch watch = {});
  // Shuts the plug-in down as a host does at its end and lets the event
  // loop destroy what the module's windows left for it.
  ~HostedModule();
  HostedModule(const HostedModule&) = delete;
  HostedModule& operator=(const HostedModule&) = delete;

  host::Host& host() { return *host_; }
  host::PluginDriver& plugin() { return *plugin_; }

  // The host lets go of the plug-in (Disable and Term as far as it got);
  // the host itself stays.
  void shutdown();

 private:
  // Every box acknowledged at once (and told to the watch) while it lives.
  class Boxes {
   public:
    explicit Boxes(std::function<void(const forms::Box&)> watch);
    ~Boxes();
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

   private:
    forms::BoxSink previous_;
  };

  Boxes boxes_;
  std::unique_ptr<host::Host> host_;
  std::shared_ptr<host::PluginDriver> plugin_;
};

// Runs the event loop's pending work, deferred deletions included.
void settle();

// The bytes the process has allocated on the heap now (0 where the
// allocator does not tell, as under the address sanitizer).
std::size_t heapInUse();

}  // namespace kelvo::validator
