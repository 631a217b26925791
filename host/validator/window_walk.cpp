/*
 * Drives a module's tool window through a random but repeatable sequence of calls and compares
 * what it answers with a small model of what it should answer. walk loads the module, calls Init
 * and hands the plug-in to a Walk, which draws a move for each step, makes it, then asks isOpen
 * and holds the answer against open_. That flag is the whole model: it carries from step to step,
 * so a wrong answer is caught at the step that caused it. A module without a tool ends the check
 * right after Init.
 */
#include "host/validator/window_walk.h"

#include <array>
#include <random>
#include <utility>

#include "host/validator/hosted_module.h"
#include "host/validator/memory_trend.h"
#include "platform/com/error.h"

namespace kelvo::validator {

namespace {

// The moves a step can draw. The order is that of moveNames, and ViewMode has to stay last because
// moveCount is taken from it: 12 + 1 = 13.
enum class Move {
  IsOpen,
  Load,
  Unload,
  Hide,
  Show,
  ReadState,
  WriteState,
  WriteBadState,
  ClearProject,
  LoadProject,
  SaveProject,
  AskToSave,
  ViewMode,
};
constexpr int moveCount = static_cast<int>(Move::ViewMode) + 1;

// Indexed by Move. Names that end in " = " get the drawn value appended, as in "WindowState = 2".
constexpr std::array<const char*, moveCount> moveNames{
    "isOpen",           "loadWindow",      "unloadWindow",    "hideWindow",
    "showWindow",       "WindowState",     "WindowState = ",  "WindowState = ",
    "ClearProjectData", "LoadProjectData", "SaveProjectData", "AskToSaveProjectData",
    "ViewMode = "};

// States no window has; each must be refused.
constexpr std::array<std::int32_t, 4> badStates{-1, 3, 40000, -2147483647 - 1};

class Walk {
 public:
  // Makes a call under a name that starts with the current step, so that a failure tells where in
  // the walk it happened.
  template <class Call>
  auto call(const std::string& what, Call&& run) {
    return context_.called(where_ + what, std::forward<Call>(run));
  }

  Walk(const CheckContext& context, host::PluginDriver& plugin)
      : context_(context), plugin_(plugin), random_(context.seed()) {}

  void run(int steps, const std::function<void(int)>& afterStep = {}) {
    // The walk starts from the module's own answer, as Init may already have opened the window.
    open_ = call("isOpen", [&] { return plugin_.isOpen(); });
    for (int step = 1; step <= steps; ++step) {
      // The generator's output is taken directly: the standard fixes the sequence of mt19937 but
      // not that of its distributions, so a seed gives the same moves with any library.
      take(step, static_cast<Move>(random_() % moveCount));
      if (step % 16 == 0) settle();
      if (afterStep) afterStep(step);
    }
  }

 private:
  void take(int step, Move move) {
    const auto index = static_cast<std::size_t>(move);
    std::string what = moveNames[index];
    std::int32_t value = 0;
    // Values are drawn before the module is called, and no draw depends on what it answers. The
    // same seed therefore gives the same moves for every module; a draw made only when the window
    // is open would break that.
    if (move == Move::WriteState) value = static_cast<std::int32_t>(random_() % 3);
    if (move == Move::WriteBadState) value = badStates[random_() % badStates.size()];
    if (move == Move::ViewMode) value = static_cast<std::int32_t>(random_() % 3);
    if (move == Move::WriteState || move == Move::WriteBadState || move == Move::ViewMode) {
      what += std::to_string(value);
    }
    where_ = "step " + std::to_string(step) + " of the walk (seed " +
             std::to_string(context_.seed()) + "): ";
    // Noted before the move is made, so that a crash inside it is put down to this step.
    context_.step(where_ + what);
    // Hiding, showing and the window state may load a window that is not
    // loaded; whether they do is the module's choice, which isOpen then
    // tells.
    bool mayLoad = false;
    switch (move) {
      // Nothing to do here, since isOpen is asked after every move below.
      case Move::IsOpen:
        break;
      case Move::Load:
        call(what, [&] { return plugin_.loadWindow(); });
        open_ = true;
        break;
      case Move::Unload:
        call(what, [&] { return plugin_.unloadWindow(); });
        open_ = false;
        break;
      case Move::Hide:
        call(what, [&] { return plugin_.hideWindow(); });
        mayLoad = true;
        break;
      case Move::Show:
        call(what, [&] { return plugin_.showWindow(); });
        mayLoad = true;
        break;
      case Move::ReadState: {
        const std::int32_t state = call(what, [&] { return plugin_.windowState(); });
        expect(state >= 0 && state <= 2,
               where_ + "WindowState answered " + std::to_string(state) + ", no window state");
        mayLoad = true;
        break;
      }
      case Move::WriteState:
        call(what, [&] {
          plugin_.setWindowState(value);
          return 0;
        });
        mayLoad = true;
        break;
      case Move::WriteBadState:
        badState(what, value);
        break;
      case Move::ClearProject:
        call(what, [&] {
          plugin_.clearProjectData();
          return 0;
        });
        break;
      case Move::LoadProject:
        call(what, [&] {
          plugin_.loadProjectData();
          return 0;
        });
        break;
      case Move::SaveProject:
        call(what, [&] {
          plugin_.saveProjectData();
          return 0;
        });
        break;
      case Move::AskToSave:
        call(what, [&] { return plugin_.askToSaveProjectData(); });
        break;
      case Move::ViewMode:
        call(what, [&] {
          plugin_.viewMode(value);
          return 0;
        });
        break;
    }
    // open_ now holds what the move should have led to, and the module is asked whether it agrees.
    const bool open = call("isOpen", [&] { return plugin_.isOpen(); });
    // As the host's tools menu, which refuses such a tool.
    expect(move != Move::Load || open,
           where_ + "the tool answers IExternalWindow but loadWindow never loads a window");
    // Only a window that was not loaded may change here, and the answer becomes the new
    // expectation. If showWindow loads it, open_ turns true, and a later hideWindow after which
    // isOpen answers false fails below.
    if (mayLoad && !open_) {
      open_ = open;
      return;
    }
    expect(open == open_, where_ + "after " + what + ", isOpen answered " +
                              (open ? "true" : "false") + " for a window that is " +
                              (open_ ? "loaded" : "not loaded"));
  }

  // A state no window has fails the call and changes nothing.
  void badState(const std::string& what, std::int32_t value) {
    if (!open_) return;  // reading the state would load the window
    const std::int32_t before = call("WindowState", [&] { return plugin_.windowState(); });
    bool refused = false;
    // Called directly rather than through call, because here the error is the wanted result. Only
    // com::Error counts as a refusal; any other exception leaves this method.
    try {
      plugin_.setWindowState(value);
    } catch (const com::Error&) {
      refused = true;
    }
    expect(refused, where_ + what + " was accepted");
    const std::int32_t after = call("WindowState", [&] { return plugin_.windowState(); });
    expect(after == before, where_ + what + " was refused but changed the state from " +
                                std::to_string(before) + " to " + std::to_string(after));
  }

  const CheckContext& context_;
  host::PluginDriver& plugin_;
  std::mt19937 random_;
  // Whether the window should be loaded now, by the moves made so far.
  bool open_ = false;
  std::string where_;
};

void walk(const CheckContext& context, int steps, bool heapFlat) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  context.called(
      "Init", [&] { return plugin.init(); }, initBudget);
  if (!plugin.hasTool()) return;
  MemoryTrend heap("the walk", 128 * 1024);
  Walk(context, plugin).run(steps, [&](int step) {
    // The host's own logs would else grow with the walk.
    if (step % 64 == 0) hosted.host().forgetEndedCalls();
    // Comes after the logs are cleared, so a step where both fall due samples the heap without the
    // ended calls. With heapFlat, steps must be at least samplesPerRun, or the divisor would be
    // zero; without it the division is not reached.
    if (heapFlat && step % (steps / MemoryTrend::samplesPerRun) == 0) heap.sample();
  });
  heap.expectFlat();
}

}  // namespace

void checkWindowWalk(const CheckContext& context) {
  walk(context, walkSteps, false);
}

void checkLongWalk(const CheckContext& context) {
  walk(context, longWalkSteps, true);
}

}  // namespace kelvo::validator
