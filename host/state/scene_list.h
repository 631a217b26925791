#pragma once

// The host's scene list: scenes of desk levels that Go recalls one after
// the other.

#include <string>
#include <utility>
#include <vector>

#include "host/rig/rig.h"

namespace kelvo::host {

struct Scene {
  std::string name;
  std::vector<std::pair<int, int>> levels;  // channel, desk value
};

// The scene list a rig starts with: its dimmers at half, at full and dark.
std::vector<Scene> scenesOf(const Rig& rig);

}  // namespace kelvo::host
