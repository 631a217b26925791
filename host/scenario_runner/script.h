#pragma once

// A parsed scenario: one statement per line, each kept with its line number.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/plugin/plugin_members.h"
#include "host/scenario_runner/call_pattern.h"
#include "host/scenario_runner/value.h"

namespace kelvo::scenario {

// `Window`, `Window.control` or `Window.control(i)`; the control is empty for
// a window alone, and carries its index as the plug-in names it: "AnAus(0)".
struct ControlRef {
  std::string window;
  std::string control;

  std::string describe() const { return control.empty() ? window : window + "." + control; }
};

// --- input, as a user gives it ---

enum class MouseButton { Left, Right, Middle };

struct Click {
  ControlRef target;
  std::optional<int> row;  // `click W.c row N` on a list view
};
struct Press {
  ControlRef target;
  MouseButton button = MouseButton::Left;
  bool down = true;  // press; false for release
};
struct Pick {
  ControlRef target;
  std::variant<int, std::string> entry;  // position (-1 for none) or the entry's text
};
struct Type {
  ControlRef target;
  std::string text;
};
struct Close {
  std::string window;
};
struct Activate {
  std::string window;
};
struct Edit {
  ControlRef target;
  std::optional<int> subItem;  // nothing: the caption
  std::string text;
};

// --- calls of the host into the plug-in ---

struct PluginCall {
  const host::PluginMember* member;  // its entry in the table of members
  std::vector<Value> args;
};

// --- the host's own side ---

struct HostSend {
  std::int32_t code, arg1, arg2;
};
struct HostDesk {
  std::int32_t channel, value;
};
struct HostSwitch {
  enum class What { Blackout, Freeze } what;
  bool on;
};
struct HostSubmaster {
  std::int32_t submaster, level;
  bool typed = false;  // `submaster set N LEVEL`: set, not moved
};
struct HostBeat {
  std::int32_t source;  // 1 sound analyser, 2 beat tool
  std::int32_t bpm;
};
struct HostMaster {
  std::int32_t level;
};
struct HostEffectSpeed {
  std::int32_t speed, effect;
};
struct HostSoundToLight {
  bool on;
};
struct HostSceneGo {};
struct HostModule {
  std::string file;         // load: relative to the scenario's folder unless absolute
  std::int32_t plugin = 0;  // unload: the plug-in's number; 0 for a load
};
struct HostFlash {
  std::int32_t submaster;
  bool on;
};
struct HostSelect {
  std::int32_t device;  // its number, from 1
};
struct HostView {
  bool edit;  // false: exec
};
struct HostProject {
  enum class Step { New, Open, Save } step;
};
struct HostProjectNames {
  std::string name, file;
};
struct HostRunCommand {
  std::string module, first, second;
  std::int32_t value;
};
struct HostRig {
  std::string file;  // relative to the scenario's folder unless absolute
};
struct HostShow {
  bool save;         // false: open
  std::string file;  // relative to the scenario's folder unless absolute
};
struct HostFail {
  std::string object, member;
  int count;  // com::CallLog::always for every call
};
struct HostFailNone {};

struct Wait {
  int ms;
};

// --- expectations ---

struct ExpectProperty {
  ControlRef target;  // a window alone for loaded, visible, state, caption
  std::string property;
  Value value;
};
struct ExpectEntry {
  ControlRef target;
  int index;
  std::string text;
};
struct ExpectResult {
  Value value;
};
struct ExpectError {
  std::optional<std::string> containing;
};
struct ExpectNoError {};
struct ExpectBox {
  std::optional<std::string> title;  // nothing: "KelvoTest"
  std::optional<std::string> text;   // nothing: any box
};
struct ExpectNoBox {};
struct ExpectCalls {
  std::vector<CallPattern> calls;
};
struct ExpectNoCall {};
struct ExpectChannel {
  bool stream;  // false: the host's output
  std::int32_t channel;
  Value value;
};

using Expectation =
    std::variant<ExpectProperty, ExpectEntry, ExpectResult, ExpectError, ExpectNoError, ExpectBox,
                 ExpectNoBox, ExpectCalls, ExpectNoCall, ExpectChannel>;

struct WaitUntil {
  Expectation expectation;
  int ms;
};
struct SkipCalls {};
// `picture W`: the shown window W saved as W.png into the run's picture
// folder (nothing is saved without one).
struct Picture {
  std::string window;
};

using Statement =
    std::variant<Click, Press, Pick, Type, Close, Activate, Edit, PluginCall, HostSend, HostDesk,
                 HostSwitch, HostSubmaster, HostFlash, HostSelect, HostView, HostProject,
                 HostProjectNames, HostRunCommand, HostRig, HostShow, HostFail, HostFailNone,
                 HostBeat, HostMaster, HostEffectSpeed, HostSoundToLight, HostSceneGo, HostModule,
                 Wait, WaitUntil, SkipCalls, Picture, Expectation>;

struct Line {
  int number;
  Statement statement;
};

struct Script {
  std::vector<Line> lines;
};

}  // namespace kelvo::scenario
