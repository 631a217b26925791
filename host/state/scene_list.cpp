/*
 * Builds the starting scenes from a rig by gathering the dimmer channels of every device once,
 * then pairing all of them with each scene's single level.
 */
#include "host/state/scene_list.h"

namespace kelvo::host {

std::vector<Scene> scenesOf(const Rig& rig) {
  std::vector<int> dimmers;
  for (const RigDevice& d : rig.devices) {
    for (int c : d.dimmerChannels()) dimmers.push_back(c);
  }
  std::vector<Scene> scenes;
  for (const auto& [name, level] : {std::pair<const char*, int>{"Dimmers at half", 128},
                                    {"Dimmers at full", 255},
                                    {"Dark", 0}}) {
    Scene scene{name, {}};
    // A rig without dimmers still gets its three scenes, each with no levels.
    for (int c : dimmers) scene.levels.emplace_back(c, level);
    scenes.push_back(std::move(scene));
  }
  return scenes;
}

}  // namespace kelvo::host
