#pragma once

// What one side of the link to olad is doing, as far as the host has seen.

#include <cstdint>
#include <vector>

namespace kelvo::host {

enum class DmxLinkState {
  // Connected, and olad answers: the output's frames are taken, the
  // console's frames come in.
  connected,
  // Connected, but olad has not answered a request for a second or more
  // (a stopped or swamped daemon).
  notAnswering,
  // Connected and answering, but a universe the output sends to has no
  // output port in olad, so its frames reach nothing.
  noOutputPort,
  // Connected and answering, but no console frame came for a while.
  noFrames,
  // Nothing answers on olad's port.
  notRunning,
};

struct DmxSideState {
  DmxLinkState link = DmxLinkState::notRunning;
  // The output's universes without an output port (with noOutputPort).
  std::vector<std::uint32_t> unpatched;
  bool operator==(const DmxSideState&) const = default;
};

}  // namespace kelvo::host
