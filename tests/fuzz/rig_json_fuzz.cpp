// The rig file's JSON: any bytes are either refused with a host error that
// names the file, or give a rig the host can patch: every device on channels
// 1..1024 with at least one channel, none sharing a channel or an id, each
// channel's range inside 0..255, and the dimmer channels reported alike by
// the rig and its devices.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>

#include "host/rig/rig_file.h"
#include "platform/com/error.h"
#include "tests/fuzz/check.h"

namespace {

using kelvo::fuzz::require;
using kelvo::host::Rig;

constexpr int universe = 1024;

void checkRig(const Rig& rig, std::string_view json) {
  std::set<std::string> ids;
  std::vector<const kelvo::host::RigDevice*> onChannel(universe + 1, nullptr);
  std::set<int> dimmers;
  for (const kelvo::host::RigDevice& d : rig.devices) {
    // A device without a DMX address has no channels either.
    require(d.start == 0 ? d.channelCount() == 0
                         : d.channelCount() > 0 && d.start >= 1 && d.last() <= universe,
            "a device lies outside the universe", json);
    require(ids.insert(d.id).second, "two devices share an id", json);
    for (int c = d.start; c <= d.last(); ++c) {
      require(onChannel[static_cast<std::size_t>(c)] == nullptr, "two devices share a channel",
              json);
      onChannel[static_cast<std::size_t>(c)] = &d;
    }
    for (const kelvo::host::RigChannel& c : d.channels) {
      require(0 <= c.min && c.min <= c.max && c.max <= 255, "a channel's range is wrong", json);
    }
    for (int c : d.dimmerChannels()) dimmers.insert(c);
  }
  for (int c = 0; c <= universe + 1; ++c) {
    require(rig.isDimmer(c) == dimmers.contains(c), "the rig and its devices disagree on a dimmer",
            json);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    checkRig(kelvo::host::parseRig(json, "fuzz.json"), text);
  } catch (const kelvo::com::Error& e) {
    require(e.code() == kelvo::com::codes::hostError &&
                std::string_view(e.description()).starts_with("fuzz.json: "),
            "a bad rig is refused without a host error naming its file", e.description());
  }
  return 0;
}
