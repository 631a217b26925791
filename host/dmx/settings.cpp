/*
 * Reads the texts of the DMX options into numbers, names and the merge, and throws
 * std::invalid_argument when one does not fit. Numbers go through one strict decimal reader, whose
 * target type already sets the upper bound for universes and ports. Each parser sees a single
 * option; the check across options comes last, on settings already filled in.
 */
#include "host/dmx/settings.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace kelvo::host {

namespace {

// Takes the whole text or nothing. from_chars skips no spaces, takes no plus sign, and reports a
// number too large for the type as an error; "12a" stops before the end and is turned away by the
// second test.
template <typename Number>
std::optional<Number> decimal(std::string_view text) {
  Number n{};
  if (text.empty()) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::invalid_argument bad(const char* option, const std::string& text, const char* what) {
  return std::invalid_argument(std::string(option) + " needs " + what + ", not \"" + text + "\"");
}

}  // namespace

std::vector<std::uint32_t> parseOutUniverses(const std::string& text) {
  const char* what = "one or two OLA universe numbers (0..4294967295) separated by a comma";
  std::vector<std::uint32_t> universes;
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    // Without a comma substr takes all that is left. A trailing comma, as in "1,", leaves an empty
    // last piece, which decimal refuses.
    const auto universe = decimal<std::uint32_t>(rest.substr(0, comma));
    if (!universe) throw bad("--dmx-out", text, what);
    universes.push_back(*universe);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (universes.size() > 2) throw bad("--dmx-out", text, what);
  // Compares the numbers, not their spelling, so "1,01" is refused as well.
  if (universes.size() == 2 && universes[0] == universes[1]) {
    throw bad("--dmx-out", text, "two different universes");
  }
  return universes;
}

std::uint32_t parseInUniverse(const std::string& text) {
  return parseUniverse("--dmx-in", text);
}

std::uint32_t parseUniverse(const char* option, const std::string& text) {
  const auto universe = decimal<std::uint32_t>(text);
  if (!universe) throw bad(option, text, "an OLA universe number (0..4294967295)");
  return *universe;
}

std::uint16_t parseOlaPort(const std::string& text) {
  const auto port = decimal<std::uint16_t>(text);
  // The 16-bit type has already refused anything above 65535, which leaves only 0 to exclude.
  if (!port || *port == 0) throw bad("--ola-port", text, "a port number (1..65535)");
  return *port;
}

std::uint8_t parseDmxPriority(const std::string& text) {
  const auto priority = decimal<unsigned>(text);
  if (!priority || *priority > 200) throw bad("--dmx-priority", text, "a priority (0..200)");
  return static_cast<std::uint8_t>(*priority);
}

// The limit is in bytes: 32 characters of two bytes each make 64 and are refused.
std::string parseDmxName(const std::string& text) {
  // The name field of an sACN packet is 64 bytes, the last a terminating zero.
  if (text.empty() || text.size() > 63) {
    throw bad("--dmx-name", text, "a source name of 1 to 63 bytes");
  }
  return text;
}

std::string mergeName(DmxMerge merge) {
  return merge == DmxMerge::highest ? "highest" : "latest";
}

// The match is exact, case included, and takes back both words mergeName gives.
DmxMerge parseDmxMerge(const std::string& text) {
  if (text == "latest") return DmxMerge::latest;
  if (text == "highest") return DmxMerge::highest;
  throw std::invalid_argument("the console's merge is \"latest\" or \"highest\", not \"" + text +
                              "\"");
}

// On a shared universe the host would receive its own frames as console input. Output to 1 and 2
// with input on 2 throws; without an input universe there is nothing to compare.
void checkDmxSettings(const DmxSettings& settings) {
  if (settings.inUniverse && std::find(settings.outUniverses.begin(), settings.outUniverses.end(),
                                       *settings.inUniverse) != settings.outUniverses.end()) {
    throw std::invalid_argument("--dmx-in " + std::to_string(*settings.inUniverse) +
                                " is a universe --dmx-out sends to");
  }
}

}  // namespace kelvo::host
