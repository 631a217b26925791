#pragma once

// What the command line says about real DMX: the universes the output goes
// to and the one a console comes in on, the output's priority and source
// name, and the port of the OLA daemon.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::host {

// How a console's input meets the desk: latest takes precedence (each
// change of the console is a touch of the desk), or highest takes
// precedence per channel between the console and the desk's faders.
enum class DmxMerge { latest, highest };

struct DmxSettings {
  // Channels 1..512 go to the first universe, 513..1024 to the second.
  std::vector<std::uint32_t> outUniverses;
  std::optional<std::uint32_t> inUniverse;
  // olad's RPC port on this machine's loopback address.
  std::uint16_t port = 9010;
  // The output's priority with each frame (sACN's 0..200) and its source
  // name, which olad's network outputs send as the universe's name.
  static constexpr std::uint8_t defaultPriority = 100;
  static constexpr const char* defaultSourceName = "kelvo-host";
  std::uint8_t priority = defaultPriority;
  std::string sourceName = defaultSourceName;
  DmxMerge merge = DmxMerge::latest;

  bool any() const { return !outUniverses.empty() || inUniverse.has_value(); }
  bool operator==(const DmxSettings&) const = default;
};

// "UNIVERSE" or "UNIVERSE,UNIVERSE2" (decimal, 0..4294967295, two different
// ones). Fails with std::invalid_argument naming the option and the text.
std::vector<std::uint32_t> parseOutUniverses(const std::string& text);
std::uint32_t parseInUniverse(const std::string& text);
// One universe for `option`, refused in the same words.
std::uint32_t parseUniverse(const char* option, const std::string& text);
std::uint16_t parseOlaPort(const std::string& text);
// sACN's priorities, 0..200.
std::uint8_t parseDmxPriority(const std::string& text);
// 1 to 63 bytes of UTF-8, what an sACN source name holds.
std::string parseDmxName(const std::string& text);

// "latest" or "highest", as the settings keep the merge.
std::string mergeName(DmxMerge merge);
DmxMerge parseDmxMerge(const std::string& text);

// Fails with std::invalid_argument when the input universe is one the output
// sends to: the host would hear its own output as a console.
void checkDmxSettings(const DmxSettings& settings);

}  // namespace kelvo::host
