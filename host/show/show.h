#pragma once

// A show: what a user builds in the host and keeps in a show file. The
// host's part (project, rig, desk, master, submasters, scene list) and the
// window's (beat generator and effects, DMX links, units), which a run
// without the main window neither writes nor applies.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/dmx/settings.h"
#include "host/rig/rig.h"
#include "host/state/channel_output.h"
#include "host/state/host_state.h"
#include "host/state/scene_list.h"

namespace kelvo::host {

// The format's version this host writes, and the newest it reads.
inline constexpr int showVersion = 1;

struct ShowEffects {
  int bpm = 120;
  int beatSource = 1;  // 1 sound analyser, 2 beat tool
  int speed = 128;
  int effect = 0;  // 0 every effect
  bool soundToLight = false;
  bool operator==(const ShowEffects&) const = default;
};

// The units by the names the show file gives them.
struct ShowUnits {
  std::string levels = "0-255";            // "0-255", "percent" or "hex"
  std::string channels = "universe.slot";  // or "absolute"
  bool operator==(const ShowUnits&) const = default;
};

struct Show {
  Project project;
  Rig rig;
  // The desk's levels, index 0 for channel 1.
  std::array<std::uint8_t, ChannelOutput::channelCount> desk{};
  int master = 255;
  std::array<int, ChannelOutput::submasterCount> submasters{};
  std::vector<Scene> scenes;
  int currentScene = 0;
  std::optional<ShowEffects> effects;
  std::optional<DmxSettings> dmx;
  std::optional<ShowUnits> units;
};

}  // namespace kelvo::host
