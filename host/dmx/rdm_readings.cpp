/*
 * Asks a responder for its sensors and status messages and words the answers as lines of text.
 * Each sensor costs two requests, its definition and then its value, and a refusal of either still
 * leaves a line for that sensor. Malformed replies throw from the readers.
 */
#include "host/dmx/rdm_readings.h"

#include "host/dmx/ola.h"
#include "host/dmx/rdm_replies.h"

namespace kelvo::host {

std::vector<std::string> readSensors(RdmClient& client, const std::string& uid, int count) {
  std::vector<std::string> out;
  for (int n = 0; n < count; ++n) {
    const std::string number(1, static_cast<char>(n));
    const auto defined = client.get(uid, rdm_pid::sensorDefinition, number);
    // A refused definition is replaced by one without unit, prefix or description, so sensor 0 is
    // then called "Sensor 1".
    const RdmSensorDefinition d =
        defined ? readSensorDefinition(*defined)
                : RdmSensorDefinition{static_cast<std::uint8_t>(n), 0, 0, 0, {}};
    std::string text = d.description.empty() ? "Sensor " + std::to_string(n + 1) : d.description;
    const auto value = client.get(uid, rdm_pid::sensorValue, number);
    if (!value) {
      out.push_back(text + ": no value");
      continue;
    }
    // The number is passed along so that a reply about another sensor fails instead of being shown
    // under this name.
    text += ": " + std::to_string(readSensorValue(*value, static_cast<std::uint8_t>(n)));
    const std::string prefix = d.prefix ? ola::rdm::PrefixToString(d.prefix) : std::string();
    const std::string unit = d.unit ? ola::rdm::UnitToString(d.unit) : std::string();
    if (!prefix.empty() || !unit.empty()) text += " " + prefix + unit;
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> readStatus(RdmClient& client, const std::string& uid) {
  // The type sent is the least severe one wanted, so warnings and errors come back along with
  // advisories.
  const auto data = client.get(uid, rdm_pid::statusMessages,
                               std::string(1, static_cast<char>(ola::rdm::STATUS_ADVISORY)));
  std::vector<std::string> out;
  if (!data) return out;
  for (const RdmStatusMessage& m : readStatusMessages(*data)) {
    std::string text = ola::rdm::StatusTypeToString(m.type) + ": " +
                       ola::rdm::StatusMessageIdToString(m.id, m.data1, m.data2);
    if (m.subDevice != 0) text = "sub-device " + std::to_string(m.subDevice) + ": " + text;
    out.push_back(text);
  }
  return out;
}

}  // namespace kelvo::host
