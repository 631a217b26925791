/*
 * Plays the built-in script step by step against a session in this process. The script is parsed
 * before anything is set up, then the module is copied into a temporary folder and the options are
 * filled in. The first problem at any stage ends the run through refuse, with a message on
 * standard error and status 1.
 */
#include "host/tour/tour.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iostream>

#include "host/default_module.h"
#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/parser.h"
#include "host/scenario_runner/session.h"
#include "host/scenario_runner/widget_tree.h"

namespace kelvo::host {

namespace {

int refuse(const std::string& problem) {
  std::cerr << "kelvo-host: tour: " << problem << std::endl;
  return 1;
}

}  // namespace

int runTour(const TourOptions& line) {
  QFile file(":/kelvo-host/tour.scn");
  if (!file.open(QIODevice::ReadOnly)) return refuse("the tour's script is missing");
  const auto parsed = scenario::parseScript(file.readAll().toStdString());
  // Returning here matters for the loop below, where std::get would throw if parsed did not hold a
  // Script.
  if (const auto* error = std::get_if<scenario::ParseError>(&parsed)) {
    return refuse("line " + std::to_string(error->line) + ": " + error->message);
  }
  const std::string module = line.modules.empty() ? defaultModulePath() : line.modules.front();
  // The tour loads a second copy of the module while it runs (a module
  // loaded and unloaded is a message the monitor shows): the copy lies in
  // the tour's own folder.
  QTemporaryDir folder;
  if (!folder.isValid() ||
      !QFile::copy(QString::fromStdString(module), folder.filePath("KelvoTest-second.so"))) {
    return refuse("no copy of " + module + " can be made for the tour");
  }
  scenario::Options options;
  options.modules = {module};
  options.rig = line.rig;
  options.mainWindow = true;
  options.printBoxes = true;
  if (line.screenshots) {
    // mkpath also makes missing parents and succeeds when the folder is already there.
    if (!QDir().mkpath(QString::fromStdString(*line.screenshots))) {
      return refuse(*line.screenshots + ": the folder cannot be made");
    }
    options.pictures = line.screenshots;
  }
  try {
    // Declared after folder, so the session is destroyed before the temporary folder is removed.
    // An exception from its construction reaches the outer handler and is reported without a step.
    scenario::Session session(options, folder.path().toStdString());
    for (const scenario::Line& step : std::get<scenario::Script>(parsed).lines) {
      try {
        session.execute(step.statement);
        // Settling is inside the step's try, so a failure that surfaces only then is still
        // reported with that step's line.
        scenario::settle();
      } catch (const scenario::Failure& f) {
        return refuse("step at line " + std::to_string(step.number) + ": " + f.message());
      } catch (const std::exception& e) {
        return refuse("step at line " + std::to_string(step.number) + ": " + e.what());
      }
    }
  } catch (const std::exception& e) {
    return refuse(e.what());
  }
  if (line.screenshots) std::cout << "pictures in " << *line.screenshots << std::endl;
  return 0;
}

}  // namespace kelvo::host
