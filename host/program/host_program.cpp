#include "host/program/host_program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <iostream>
#include <random>

#include "host/default_module.h"
#if KELVO_HAVE_OLA
#include "host/dmx/control.h"
#include "host/dmx/rdm_discovery.h"
#include "host/dmx/status.h"
#include "host/program/rdm_run.h"
#include "host/window/rdm_menu.h"
#endif
#include "host/host.h"
#include "host/program/module_end_report.h"
#include "host/program/module_report.h"
#include "host/program/quit_on_signal.h"
#include "host/program/running_host.h"
#include "host/recorder/recording.h"
#include "host/rig/rig_file.h"
#include "host/scenario_runner/fault_sweep.h"
#include "host/scenario_runner/runner.h"
#include "host/show/show_file.h"
#include "host/text/terminal_text.h"
#include "host/tour/tour.h"
#include "host/validator/validator.h"
#include "host/window/main_window.h"
#include "host/window/project_menu.h"
#include "host/window/tools_menu.h"
#include "platform/com/registry.h"
#include "platform/com/whole_file.h"
#include "platform/forms/message_box.h"

namespace kelvo::host {

namespace {

void printLine(const std::string& line) {
  std::cout << line << std::endl;
}

void printBox(const forms::Box& box) {
  printLine("box: " + visibleText(box.title) + ": " + visibleText(box.text));
}

void complain(const std::string& problem) {
  std::cerr << "kelvo-host: " << visibleText(problem) << std::endl;
}

// The registry file: the one given, else "registry" in the user's data
// folder for kelvo-host.
std::string registryFile(const CommandLine& line) {
  if (line.registry) return *line.registry;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty()) {
    throw com::Error(com::codes::fail,
                     "there is no user data folder for the registry; give --registry");
  }
  return QDir(folder).filePath("registry").toStdString();
}

// Errors of the registry file itself: the registry cannot be used.
bool isRegistryError(const com::Error& e) {
  return e.code() == com::codes::registryRead || e.code() == com::codes::registryWrite;
}

int registerOrUnregister(Host& host, const CommandLine& line) {
  const std::string file = registryFile(line);
  const bool registering = line.registerPath.has_value();
  const QFileInfo info(QString::fromStdString(file));
  if (registering) {
    // The module's entry point saves the registry, so its folder comes first.
    if (!QDir().mkpath(info.absolutePath())) {
      throw com::Error(com::codes::registryWrite, file + ": its folder cannot be made");
    }
  } else if (!info.exists()) {
    throw com::Error(com::codes::registryRead, file + ": there is no registry to unregister from");
  }
  // Read, change and save as one step: another run registering into the
  // same file at the same time waits here.
  const com::RegistryLock lock(file);
  com::Registry& registry = com::Registry::process();
  registry.open(file);
  const std::string& path = registering ? *line.registerPath : *line.unregisterPath;
  try {
    if (registering) {
      host.registerModule(path);
    } else {
      host.unregisterModule(path);
    }
  } catch (const com::Error& e) {
    complain(e.description());
    return isRegistryError(e) ? 2 : 1;
  }
  registry.save();
  printLine(std::string(registering ? "registered " : "unregistered ") + path + " in " + file);
  return 0;
}

// Loads what the command line names; answers how many modules failed.
int loadModules(Host& host, const CommandLine& line) {
  int failed = 0;
  auto load = [&](const std::string& path) {
    try {
      host.loadModule(path);
    } catch (const com::Error& e) {
      complain(e.description());
      ++failed;
    }
  };
  if (!line.modules.empty()) {
    for (const std::string& path : line.modules) load(path);
    return failed;
  }
  try {
    com::Registry::process().open(registryFile(line));
    failed += host.loadRegistered();
  } catch (const com::Error& e) {
    complain(e.description());
    ++failed;
  }
  if (host.plugins().empty()) {
    // Nothing from the registry: the default module, registered privately so
    // that the registry file stays as it is.
    com::Registry::process() = com::Registry();
    try {
      load(defaultModulePath());
    } catch (const com::Error& e) {
      complain(e.description());
      ++failed;
    }
  }
  return failed;
}

// The real DMX the command line asks for, attached to the host; nothing
// without it or in a build without libola.
std::shared_ptr<void> attachDmx(Host& host, const DmxSettings& settings) {
  if (!DmxControl::built || !settings.any()) return nullptr;
  auto dmx = std::make_shared<DmxControl>(host, complain);
  dmx->link(settings);
  return dmx;
}

// The rig of --rig-rdm, discovered on this thread before anything else
// starts; fails with a host error that says why.
Rig discoveredRig([[maybe_unused]] const CommandLine& line) {
#if KELVO_HAVE_OLA
  return discoverRig(line.dmx.port, *line.rigRdm, [](const std::string&) {});
#else
  throw com::Error(com::codes::hostError, "this kelvo-host was built without libola");
#endif
}

int run(Host& host, const CommandLine& line, int failed,
        std::shared_ptr<recorder::RecordingFile> record) {
  recorder::Recording recording(host, std::move(record));
  failed += host.initAll(stopRequested);
  for (const auto& plugin : host.plugins()) {
    if (stopRequested()) break;
    if (!plugin->hasTool()) continue;
    try {
      plugin->loadWindow();
      plugin->showWindow();
    } catch (const com::Error& e) {
      complain(plugin->file() + ": the tool window cannot be shown: " + e.description());
      ++failed;
    }
  }
  recording.startedUp();
  // A signal during start-up skips the event loop: straight to the shutdown.
  if (!stopRequested()) {
    // A headless run leaves the user's remembered window as it was.
    RunningHost running(host, line.headless ? window::MainWindow::Memory::Forget
                                            : window::MainWindow::Memory::Remember);
    running.window().startDmx(line.dmx);
    running.window().sayWhenNoPlugin();
    if (line.show) running.window().project().open(QString::fromStdString(*line.show));
#if KELVO_HAVE_OLA
    running.window().statusBar()->addPermanentWidget(
        new DmxStatus(running.window().dmx().connection(), &running.window()));
    const window::RdmMenu rdm(host, running.window(), line.dmx.port, line.rigRdm);
#endif
    running.window().tools().setRecording(
        {[&recording](const std::string& file) { recording.start(file); },
         [&recording] { return recording.stop(); }, [&recording] { return recording.active(); }});
    QApplication::exec();
  }
  const std::optional<std::string> unrecorded = recording.stop();
  if (unrecorded) complain(*unrecorded);
  host.shutdown();
  if (unrecorded) return 2;
  return failed > 0 ? 1 : 0;
}

// Without --seed a run takes a seed of its own and prints it, so that a
// failing walk can be run again as it was.
int runValidation(const CommandLine& line) {
  validator::ValidationOptions options;
  options.module = *line.validate;
  options.strictness = line.strictness;
  options.seed = line.seed ? *line.seed : std::random_device()();
  options.junit = line.junit;
  options.limit = std::chrono::seconds(line.timeoutSeconds);
  return validator::runValidation(options);
}

}  // namespace

int runHostProgram(const CommandLine& line) {
  if (line.headless || line.info || line.registerPath || line.unregisterPath) {
    forms::setBoxSink(printBox);
  }
#if KELVO_HAVE_OLA
  if (line.rdmList) return runRdmListing(line.dmx.port, *line.rdmList, std::cout, std::cerr);
  if (line.rdmSet) return runRdmSet(line.dmx.port, *line.rdmSet, std::cout, std::cerr);
#endif
  if (line.tour) return runTour({line.modules, line.rig, line.screenshots});
  if (line.validate) return runValidation(line);
  if (!line.scripts.empty() || !line.faultSweep.empty()) {
    if (line.rig) {
      // A bad rig fails the run before any scenario starts, as it fails a plain run.
      try {
        readRigFile(*line.rig);
      } catch (const com::Error& e) {
        complain(e.description());
        return 2;
      }
    }
    scenario::Options options;
    if (line.rigRdm) {
      // Discovered once: each scenario's process is a fork that has it.
      try {
        options.discoveredRig = discoveredRig(line);
      } catch (const com::Error& e) {
        complain(e.description());
        return 2;
      }
    }
    options.timeout = std::chrono::seconds(line.timeoutSeconds);
    options.modules = line.modules;
    options.trace = line.trace;
    options.rig = line.rig;
    options.junit = line.junit;
    options.sweepLimit = line.sweepLimit;
    options.attach = [dmx = line.dmx](Host& host) { return attachDmx(host, dmx); };
    if (!line.faultSweep.empty()) return scenario::runFaultSweep(line.faultSweep, options);
    return scenario::runFiles(line.scripts, options);
  }
  try {
    // From here on the modules run in this process: one that ends it is named.
    reportModuleEnds();
    Host host;
    host.setReporter(complain);
    if (line.trace) host.setTrace(printLine);
    if (line.registerPath || line.unregisterPath) return registerOrUnregister(host, line);
    if (line.rig) host.loadRig(*line.rig);
    // A show that cannot be opened ends the run before anything starts.
    if (line.show) readShowFile(*line.show);
    if (line.rigRdm) host.setRig(discoveredRig(line));
    // From here on a signal ends the run, and no box waits for a user after it.
    // The recording's file is made before the session starts: one that
    // cannot be written ends the run at once.
    std::shared_ptr<recorder::RecordingFile> record;
    if (line.record && !line.info) {
      try {
        record = std::make_shared<recorder::RecordingFile>(*line.record);
      } catch (const com::WriteFailure& e) {
        complain(e.what());
        return 2;
      }
    }
    if (!line.info) quitOnSignal(QCoreApplication::instance(), [] { forms::setBoxSink(printBox); });
    const int failed = loadModules(host, line);
    if (!line.info) return run(host, line, failed, std::move(record));
    for (const auto& plugin : host.plugins()) printModuleReport(std::cout, *plugin);
    std::cout.flush();
    return failed > 0 || host.plugins().empty() ? 1 : 0;
  } catch (const com::Error& e) {
    complain(e.description());
    return 2;
  }
}

}  // namespace kelvo::host
