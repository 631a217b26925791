#pragma once

// What RDM responders answer, read from the parameter data of their replies
// (big-endian, as on the wire). A reply of the wrong shape fails with
// RdmBadReply saying what was expected and what came.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::host {

class RdmBadReply : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parameters the host asks for.
namespace rdm_pid {
inline constexpr std::uint16_t statusMessages = 0x0030;
inline constexpr std::uint16_t deviceInfo = 0x0060;
inline constexpr std::uint16_t deviceModelDescription = 0x0080;
inline constexpr std::uint16_t manufacturerLabel = 0x0081;
inline constexpr std::uint16_t deviceLabel = 0x0082;
inline constexpr std::uint16_t personality = 0x00E0;
inline constexpr std::uint16_t personalityDescription = 0x00E1;
inline constexpr std::uint16_t startAddress = 0x00F0;
inline constexpr std::uint16_t slotInfo = 0x0120;
inline constexpr std::uint16_t slotDescription = 0x0121;
inline constexpr std::uint16_t sensorDefinition = 0x0200;
inline constexpr std::uint16_t sensorValue = 0x0201;
inline constexpr std::uint16_t identify = 0x1000;
}  // namespace rdm_pid

// The start address of a responder that has none (its footprint is 0).
inline constexpr std::uint16_t rdmNoStartAddress = 0xFFFF;

struct RdmDeviceInfo {
  std::uint16_t model = 0;
  std::uint16_t category = 0;
  std::uint16_t footprint = 0;
  std::uint8_t personality = 0;  // from 1; 0 when it has none
  std::uint8_t personalityCount = 0;
  std::uint16_t startAddress = rdmNoStartAddress;
  std::uint16_t subDeviceCount = 0;
  std::uint8_t sensorCount = 0;
};

struct RdmPersonality {
  std::uint8_t number = 0;
  std::uint16_t footprint = 0;
  std::string description;
};

// One slot of the current personality.
struct RdmSlot {
  std::uint16_t offset = 0;  // from 0
  std::uint8_t type = 0;     // 0 primary, 1 the fine part of the slot `label` names, ...
  std::uint16_t label = 0;   // what a primary slot does (0x0001 intensity, 0x0101 pan, ...)
};

struct RdmSensorDefinition {
  std::uint8_t number = 0;
  std::uint8_t type = 0;
  std::uint8_t unit = 0;
  std::uint8_t prefix = 0;
  std::string description;
};

struct RdmStatusMessage {
  std::uint16_t subDevice = 0;
  std::uint8_t type = 0;
  std::uint16_t id = 0;
  std::int16_t data1 = 0;
  std::int16_t data2 = 0;
};

// DEVICE_INFO: 19 bytes.
RdmDeviceInfo readDeviceInfo(std::string_view data);
// The labels and descriptions: up to 32 characters, ended early by a NUL.
std::string readText(std::string_view data);
RdmPersonality readPersonalityDescription(std::string_view data);
std::uint16_t readStartAddress(std::string_view data);
// DMX_PERSONALITY: the current one (from 1) and how many there are.
std::pair<std::uint8_t, std::uint8_t> readPersonality(std::string_view data);
bool readIdentify(std::string_view data);
// SENSOR_DEFINITION: 13 bytes and a description of up to 32.
RdmSensorDefinition readSensorDefinition(std::string_view data);
// SENSOR_VALUE of the sensor asked for: its present value.
std::int16_t readSensorValue(std::string_view data, std::uint8_t number);
// STATUS_MESSAGES: 9 bytes a message.
std::vector<RdmStatusMessage> readStatusMessages(std::string_view data);
// Read here, not through OLA's RDM API: its slot information request (libola
// 0.10.9) never calls back for a 17-slot responder of the Dummy plugin whose
// DEVICE_INFO it reads the same way at once.
std::vector<RdmSlot> readSlotInfo(std::string_view data);
// SLOT_DESCRIPTION: the slot's offset, then its text; fails when the offset
// is not the one asked for.
std::string readSlotDescription(std::string_view data, std::uint16_t offset);

}  // namespace kelvo::host
