/*
 * Executes a scenario's statements against a host with its plug-in loaded. Session::execute()
 * hands each statement to Executor, which sends user input through userAct(), most host statements
 * through hostAction() and plug-in calls through pluginCall(). These leave their result and error
 * in state_, where the expectations check them, together with the message boxes and the host's
 * call log. After each statement, and during waits, calls already checked are dropped from the log
 * to keep memory bounded.
 */
#include "host/scenario_runner/session.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include <QRect>

#include "host/default_module.h"
#include "host/objects/option_list_object.h"
#include "host/rig/rig_file.h"
#include "host/scenario_runner/event_wait.h"
#include "host/scenario_runner/expectations.h"
#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/picture_file.h"
#include "host/scenario_runner/user_input.h"
#include "host/scenario_runner/widget_tree.h"
#include "host/show/show_state.h"
#include "host/text/terminal_text.h"

namespace kelvo::scenario {

namespace {

// An option list reads as its pairs; anything else by its kind.
Value resultOf(const com::Variant& answer) {
  const std::vector<host::Option>* options = host::optionsOf(answer);
  if (!options) return fromVariant(answer);
  std::vector<Option> pairs;
  for (const host::Option& o : *options) pairs.push_back({o.caption.toText(), o.key.toText()});
  return Value::ofOptions(std::move(pairs));
}

}  // namespace

// The visitor for Statement, with one overload for each alternative. It holds a reference to the
// session and is made anew for each statement, so anything that must last belongs in Session.
struct Executor {
  Session& s;

  void operator()(const Click& c) const {
    s.userAct(c.target.window, [&] { click(c); });
  }
  void operator()(const Press& p) const {
    s.userAct(p.target.window, [&] { press(p); });
  }
  void operator()(const Pick& p) const {
    s.userAct(p.target.window, [&] { pick(p); });
  }
  void operator()(const Type& t) const {
    s.userAct(t.target.window, [&] { type(t); });
  }
  void operator()(const Close& c) const {
    s.userAct(c.window, [&] { close(c); });
  }
  // Bringing the window to the front, which userAct() does before any act, is all there is to this
  // statement, so the act is empty.
  void operator()(const Activate& a) const {
    s.userAct(a.window, [] {});
  }
  void operator()(const Edit& e) const {
    s.userAct(e.target.window, [&] { edit(e); });
  }
  void operator()(const PluginCall& c) const {
    s.pluginCall(c);
    s.desktop_.settle();
  }

  void operator()(const HostSend& h) const {
    s.hostAction([&] { s.host_.send(h.code, h.arg1, h.arg2); });
  }
  void operator()(const HostDesk& h) const {
    s.hostAction([&] { s.host_.desk(h.channel, h.value); });
  }
  void operator()(const HostSwitch& h) const {
    s.hostAction([&] {
      if (h.what == HostSwitch::What::Blackout) {
        s.host_.setBlackout(h.on);
      } else {
        s.host_.setFreeze(h.on);
      }
    });
  }
  void operator()(const HostSubmaster& h) const {
    s.hostAction([&] {
      if (h.typed) {
        s.host_.setSubmaster(h.submaster, h.level);
      } else {
        s.host_.moveSubmaster(h.submaster, h.level);
      }
    });
  }
  void operator()(const HostBeat& h) const {
    s.hostAction([&] { s.host_.beat(h.source, h.bpm); });
  }
  void operator()(const HostMaster& h) const {
    s.hostAction([&] { s.host_.setMaster(h.level); });
  }
  void operator()(const HostEffectSpeed& h) const {
    s.hostAction([&] { s.host_.setEffectSpeed(h.speed, h.effect); });
  }
  void operator()(const HostSoundToLight& h) const {
    s.hostAction([&] { s.host_.setSoundToLight(h.on); });
  }
  void operator()(const HostSceneGo&) const {
    s.hostAction([&] { s.host_.sceneGo(); });
  }
  // Plug-in number 0 marks a load. An absolute file replaces the folder when joined with "/",
  // while a relative one is looked up beneath it.
  void operator()(const HostModule& h) const {
    s.hostAction([&] {
      if (h.plugin == 0) {
        s.host_.addModule((s.folder_ / h.file).string());
        return;
      }
      // plugin_ points at this plug-in and later statements call through it, so unloading it is
      // refused. hostAction() turns the exception into the current error, which the scenario can
      // expect.
      if (h.plugin == s.plugin_->number()) {
        throw com::Error(com::codes::hostError,
                         "the scenario's own plug-in stays loaded while the scenario runs");
      }
      s.host_.removePlugin(h.plugin);
    });
  }
  void operator()(const HostFlash& h) const {
    s.hostAction([&] { s.host_.flash(h.submaster, h.on); });
  }
  void operator()(const HostSelect& h) const {
    s.hostAction([&] { s.host_.selectDevice(h.device); });
  }
  void operator()(const HostView& h) const {
    s.hostAction([&] { s.host_.setView(h.edit ? 2 : 1); });
  }
  void operator()(const HostProject& h) const {
    s.hostAction([&] {
      switch (h.step) {
        case HostProject::Step::New:
          s.host_.newProject();
          break;
        case HostProject::Step::Open:
          s.host_.openProject();
          break;
        case HostProject::Step::Save:
          s.host_.saveProject();
          break;
      }
    });
  }
  void operator()(const HostProjectNames& h) const {
    s.hostAction([&] { s.host_.setProject(h.name, h.file); });
  }
  void operator()(const HostRunCommand& h) const {
    s.hostAction([&] { s.host_.runCommand(h.module, h.first, h.second, h.value); });
  }
  void operator()(const HostRig& h) const {
    const std::filesystem::path file = s.folder_ / h.file;
    s.hostAction([&] { s.host_.loadRig(file.string()); });
  }
  void operator()(const HostShow& h) const {
    const std::filesystem::path file = s.folder_ / h.file;
    s.hostAction([&] {
      if (h.save) {
        host::saveShowFile(s.host_, host::takeShow(s.host_), file.string());
      } else {
        host::openShowFile(s.host_, file.string());
      }
    });
  }
  // Goes past hostAction(), so giving this order leaves the current error as the last action set
  // it.
  void operator()(const HostFail& h) const {
    s.host_.calls().failMember(h.object, h.member, h.count);
  }
  // A fault sweep's order by call number outlives the scenario's own orders.
  void operator()(const HostFailNone&) const { s.host_.calls().clearMemberFailures(); }
  void operator()(const Wait& w) const {
    runEventsFor(w.ms, [this] { s.keepCallsBounded(); });
  }
  void operator()(const WaitUntil& w) const { s.waitUntil(w); }
  void operator()(const Picture& p) const { s.picture(p); }
  // Marks every call now in the log as checked, and execute() then lets the log forget them.
  // Clearing the two dropped fields ends the gap that dropped calls left, so later expectations
  // start afresh.
  void operator()(const SkipCalls&) const {
    s.state_.callsChecked = s.host_.calls().calls().size();
    s.state_.callsDropped = 0;
    s.state_.droppedFrom = 0;
  }
  void operator()(const Expectation& e) const { check(e, s.state_); }
};

// The sink keeps a reference to the vector, which must outlive this capture. The sink it replaces
// is kept and put back by the destructor, so nested captures must end in reverse order.
Session::BoxCapture::BoxCapture(std::vector<forms::Box>& boxes, bool print, FaultProbe* probe)
    : previous_(forms::setBoxSink([&boxes, print, probe](const forms::Box& box) {
        if (print) {
          std::cout << "box: " << host::visibleText(box.title) << ": "
                    << host::visibleText(box.text) << std::endl;
        }
        boxes.push_back(box);
        if (probe) probe->box(box);
      })) {}

Session::BoxCapture::~BoxCapture() {
  forms::setBoxSink(std::move(previous_));
}

// The reporter, the trace and the probe are set before the modules load, so that they also cover
// what happens during loading. A rig found by discovery wins over a rig file, and the default rig
// is used when neither is given. The callbacks hold this session's address, so it must not be
// moved; runScenario() builds it in place.
Session::Session(const Options& options, std::filesystem::path scenarioFolder, FaultProbe* probe)
    : probe_(probe),
      boxes_(state_.boxes, options.printBoxes, probe_),
      folder_(std::move(scenarioFolder)),
      host_(options.discoveredRig ? *options.discoveredRig
            : options.rig         ? host::readRigFile(*options.rig)
                                  : host::defaultRig()) {
  host_.setReporter([this](const std::string& problem) {
    std::cerr << "host: " << problem << std::endl;
    reported_.push_back(problem);
  });
  if (options.trace) {
    host_.setTrace([](const std::string& line) { std::cerr << line << std::endl; });
  }
  if (probe_) probe_->attach(host_);
  std::vector<std::string> modules = options.modules;
  if (modules.empty()) modules.push_back(host::defaultModulePath());
  for (const std::string& module : modules) host_.loadModule(module);
  // Without this check, front() below would be called on an empty list.
  if (host_.plugins().empty()) {
    throw com::Error(com::codes::classNotAvailable, "the modules hold no plug-in");
  }
  plugin_ = host_.plugins().front();
  if (options.attach) attached_ = options.attach(host_);

  pictures_ = options.pictures;
  if (options.mainWindow) {
    window_ =
        std::make_unique<host::window::MainWindow>(host_, host::window::MainWindow::Memory::Forget);
    // As it opens on a laptop's screen, whatever screen the offscreen
    // platform has, so that its picture shows every panel whole.
    window_->openOn(QRect(0, 0, 1366, 768));
    window_->show();
  }
  state_.calls = &host_.calls();
  state_.outputChannel = [this](int channel) { return host_.output().value(channel); };
  // A channel for which the plug-in's stream has no value reads as 0.
  state_.streamChannel = [this](int channel) {
    host::ChannelOutput::checkChannel(channel);
    return host_.output().stream(plugin_->stream()->number(), channel).value_or(0);
  };
}

// When the statement throws, the forgetting is skipped; the checked calls then stay in the log
// until a later statement or wait drops them.
void Session::execute(const Statement& statement) {
  std::visit(Executor{*this}, statement);
  forgetSettledCalls();
}

// callsChecked is an index into the calls still kept, so it goes down by the number the log really
// let go of. With 5 checked and 5 forgotten it becomes 0; had the log let go of 3, it would be 2.
void Session::forgetSettledCalls() {
  // Calls an expectation matched or `skip calls` passed are never read again.
  state_.callsChecked -= host_.calls().forget(state_.callsChecked);
  // The host's calls into the plug-in are read by no expectation, and the
  // trace has printed every one that ended.
  host_.outgoing().forget(host_.outgoing().calls().size());
}

// Waits call this while events run, since a long wait is one statement and execute() tidies up
// only at its end. If the bound were 100 and 130 calls were unread, the newest 30 would be let go.
void Session::keepCallsBounded() {
  forgetSettledCalls();
  com::CallLog& log = host_.calls();
  const std::size_t unread = log.calls().size() - state_.callsChecked;
  if (unread <= maxUnreadCalls) return;
  // The oldest unread calls are those the next `expect calls` reads: the
  // log lets go of the newest.
  const std::size_t gone = log.forgetNewest(unread - maxUnreadCalls);
  if (gone == 0) return;
  // Only the first drop sets the mark, so it stays at the earliest gap while later drops add to
  // the count. With 40 calls forgotten and 100 kept, the mark is 140.
  if (state_.callsDropped == 0) state_.droppedFrom = log.forgotten() + log.calls().size();
  state_.callsDropped += gone;
}

// The error comes from the exception if the action throws a com::Error, else from the first
// problem the host reported during it, else it is cleared. Old reports are removed first, so that
// an earlier problem is not blamed on this action. Other exceptions pass through to runScenario().
void Session::hostAction(const std::function<void()>& action) {
  reported_.clear();
  try {
    action();
    state_.error.reset();
    if (!reported_.empty()) state_.error = reported_.front();
  } catch (const com::Error& e) {
    state_.error = e.description();
  }
  desktop_.settle();
}

void Session::userAct(const std::string& window, const std::function<void()>& act) {
  desktop_.bringToFront(reachableWindow(window), window);
  act();
  desktop_.settle();
}

// Text arguments are passed as text and all other kinds as a 32-bit number. A failed call empties
// the result, so that an expectation cannot match the value of an earlier call.
void Session::pluginCall(const PluginCall& call) {
  std::vector<com::Variant> args;
  for (const Value& v : call.args) {
    if (v.kind == Value::Kind::Text) {
      args.emplace_back(v.text);
    } else {
      args.emplace_back(static_cast<std::int32_t>(v.number));
    }
  }
  try {
    state_.result = resultOf(plugin_->call(call.member->face, call.member->name, args));
    state_.error.reset();
  } catch (const com::Error& e) {
    state_.result = Value::empty();
    state_.error = e.description();
  }
}

void Session::picture(const Picture& picture) {
  // Looked up before the folder is checked, so this step is the same in runs that save no
  // pictures.
  QWidget* window = reachableWindow(picture.window);
  if (!pictures_) return;
  if (window_) window_->showProject();
  // Gives the windows 50 ms of events to finish layout and painting before the grab.
  runEventsFor(50);
  const std::filesystem::path file = std::filesystem::path(*pictures_) / (picture.window + ".png");
  try {
    savePicture(window->grab().toImage(), file);
  } catch (const std::runtime_error& e) {
    fail("a picture saved as " + file.string(), e.what());
  }
}

// Checks the expectation again as events run and keeps the latest failure, so a timeout reports
// the last value seen. Its text gains the limit, as in "within 500 ms".
void Session::waitUntil(const WaitUntil& wait) {
  Failure last;
  const bool held = runEventsUntil(
      [&] {
        try {
          check(wait.expectation, state_);
          return true;
        } catch (const Failure& f) {
          last = f;
          return false;
        }
      },
      wait.ms, [this] { keepCallsBounded(); });
  if (!held) fail(last.expected + " within " + std::to_string(wait.ms) + " ms", last.got);
}

}  // namespace kelvo::scenario
