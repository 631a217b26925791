/*
 * Carries out the state changes that reach further than one field: a new rig remakes the scenes
 * and submasters, and a change of blackout, freeze, flash or submaster level is stored, then
 * broadcast to the plug-ins. Broadcasts can nest, because a handler may send messages itself, so
 * their depth is counted on the state. HostAct counts nested acts in a similar way, so that only
 * the outermost reaches the watcher.
 */
#include "host/state/host_state.h"

#include <iostream>

#include "core/host_api/message_codes.h"
#include "host/text/terminal_text.h"
#include "platform/com/dispatch.h"

namespace kelvo::host {

namespace {

// Submaster n holds the dimmer channels of the rig's device n, or all its
// channels when it has no dimmer.
std::vector<int> sceneOf(const RigDevice& device) {
  std::vector<int> scene = device.dimmerChannels();
  if (scene.empty()) {
    // The last channel is included: a device from 10 to 12 gives 10, 11 and 12.
    for (int c = device.start; c <= device.last(); ++c) scene.push_back(c);
  }
  return scene;
}

}  // namespace

HostState::HostState(Rig rig) {
  setRig(std::move(rig));
}

HostState::~HostState() = default;

void HostState::setRig(Rig rig) {
  rig_ = std::move(rig);
  ++rigGeneration_;
  scenes = scenesOf(rig_);
  currentScene = 0;
  for (int n = 1; n <= ChannelOutput::submasterCount; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    // Submasters beyond the last device get an empty scene, so none keeps channels of the earlier
    // rig. Their levels stay.
    output.setSubmasterScene(
        n, i < rig_.devices.size() ? sceneOf(rig_.devices[i]) : std::vector<int>{});
  }
}

void HostState::report(const std::string& problem) const {
  if (reporter_) {
    reporter_(problem);
  } else {
    std::cerr << "kelvo-host: " << visibleText(problem) << std::endl;
  }
}

void HostState::broadcast(std::int32_t code, std::int32_t arg1, std::int32_t arg2) {
  // Tested before this broadcast is counted: 32 may be running, and the 33rd is refused.
  if (broadcastDepth_ >= deepestBroadcast) {
    refusedTooDeep_ = true;
    throw com::Error(com::codes::hostError,
                     "message " + std::to_string(code) + " was sent from within " +
                         std::to_string(deepestBroadcast) +
                         " nested broadcasts: message handlers send messages that reach "
                         "themselves without end");
  }
  // Counts down on every way out, exceptions included.
  struct Depth {
    HostState& state;
    explicit Depth(HostState& s) : state(s) { ++state.broadcastDepth_; }
    ~Depth() {
      if (--state.broadcastDepth_ == 0) state.refusedTooDeep_ = false;
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
  } depth(*this);
  // A copy, since a handler may change the list during the loop; its shared pointers also keep
  // each receiver alive until the end.
  const std::vector<std::shared_ptr<LoadedPlugin>> receivers = plugins;
  for (const auto& plugin : receivers) {
    if (!plugin->subscribed(code)) continue;
    try {
      plugin->messageHandle(code, arg1, arg2);
    } catch (const com::Error& e) {
      // After a refusal each level passes the error on. If it were only reported, every level
      // would go on to its next plug-in and could nest as deep again.
      if (refusedTooDeep_) throw;
      report(plugin->shortName() + ": MessageHandle(" + std::to_string(code) + ", " +
             std::to_string(arg1) + ", " + std::to_string(arg2) + ") failed: " + e.description());
    }
  }
}

std::shared_ptr<LoadedPlugin> HostState::pluginNamed(std::string_view shortName) const {
  for (const auto& plugin : plugins) {
    if (com::equalsIgnoreCase(plugin->shortName(), shortName)) return plugin;
  }
  return nullptr;
}

void HostState::setBlackout(bool on) {
  output.setBlackout(on);
  broadcast(msg::blackout, on ? 1 : 0, 0);
}

void HostState::setFreeze(bool on) {
  output.setFreeze(on);
  broadcast(msg::freeze, on ? 1 : 0, 0);
}

void HostState::setFlash(int submaster, bool on) {
  output.setFlash(submaster, on);
  broadcast(msg::submasterFlash, submaster, on ? 255 : 0);
}

void HostState::setSubmaster(int submaster, int level, std::int32_t code) {
  // Throws on a bad number or level before the edit is counted or the message sent.
  output.setSubmasterLevel(submaster, level);
  ++edits;
  broadcast(code, submaster, level);
}

void HostState::releaseObjects() noexcept {
  plugins.clear();
  sharedObjects.reset();
}

std::string actionText(const std::string& text) {
  std::string q = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + '"';
}

bool HostAct::begin() {
  // The depth goes up whether or not a watcher is set, to match the destructor's decrement. With
  // `ended` empty, the beginning is not told either.
  return state_.actDepth++ == 0 && state_.actWatcher.ended;
}

HostAct::HostAct(HostState& state, const std::string& action) : state_(state) {
  told_ = begin();
  if (told_ && state_.actWatcher.action) state_.actWatcher.action(action);
}

HostAct::HostAct(HostState& state, int plugin, std::string_view object, std::string_view member,
                 com::CallKind kind, std::span<const com::Variant> args)
    : state_(state) {
  told_ = begin();
  if (told_ && state_.actWatcher.call) state_.actWatcher.call(plugin, object, member, kind, args);
}

HostAct::~HostAct() {
  // Lowered before `ended` is called, so an act begun from within it can count as outermost.
  --state_.actDepth;
  if (told_ && state_.actWatcher.ended) state_.actWatcher.ended();
}

}  // namespace kelvo::host
