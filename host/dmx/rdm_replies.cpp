/*
 * Decodes the parameter data of RDM replies into plain structs and values. Each reader checks the
 * size first and only then picks fields at fixed offsets, because the byte helpers do no checking
 * of their own. Sizes that do not fit go through badReply, which states what was expected and how
 * many bytes came.
 */
#include "host/dmx/rdm_replies.h"

namespace kelvo::host {

namespace {

constexpr std::size_t deviceInfoSize = 19;
constexpr std::size_t maxTextSize = 32;
constexpr std::size_t slotInfoSize = 5;

// The caller must have made sure that at + 1 is inside the data. The casts to unsigned keep a byte
// such as 0xFF from being sign-extended and spoiling the sum; 0x01 0x2C gives 300.
std::uint16_t u16(std::string_view data, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(data[at]) << 8) |
                                    static_cast<std::uint8_t>(data[at + 1]));
}

std::uint8_t u8(std::string_view data, std::size_t at) {
  return static_cast<std::uint8_t>(data[at]);
}

[[noreturn]] void badReply(const char* what, std::string_view data) {
  throw RdmBadReply(std::string(what) + ", not " + std::to_string(data.size()) + " bytes");
}

}  // namespace

RdmDeviceInfo readDeviceInfo(std::string_view data) {
  if (data.size() != deviceInfoSize) badReply("DEVICE_INFO of 19 bytes", data);
  RdmDeviceInfo info;
  // Bytes 0, 1 and 6 to 9 are not kept.
  info.model = u16(data, 2);
  info.category = u16(data, 4);
  info.footprint = u16(data, 10);
  info.personality = u8(data, 12);
  info.personalityCount = u8(data, 13);
  info.startAddress = u16(data, 14);
  info.subDeviceCount = u16(data, 16);
  info.sensorCount = u8(data, 18);
  return info;
}

std::string readText(std::string_view data) {
  if (data.size() > maxTextSize) badReply("a text of at most 32 bytes", data);
  // Without a NUL, find gives npos and substr takes the whole text, so a full 32 characters need
  // no terminator.
  return std::string(data.substr(0, data.find('\0')));
}

RdmPersonality readPersonalityDescription(std::string_view data) {
  if (data.size() < 3 || data.size() > 3 + maxTextSize) {
    badReply("DMX_PERSONALITY_DESCRIPTION of 3 to 35 bytes", data);
  }
  // The description may be missing: with exactly 3 bytes, substr(3) is empty and so is the text.
  return {u8(data, 0), u16(data, 1), readText(data.substr(3))};
}

std::uint16_t readStartAddress(std::string_view data) {
  if (data.size() != 2) badReply("DMX_START_ADDRESS of 2 bytes", data);
  return u16(data, 0);
}

std::pair<std::uint8_t, std::uint8_t> readPersonality(std::string_view data) {
  if (data.size() != 2) badReply("DMX_PERSONALITY of 2 bytes", data);
  return {u8(data, 0), u8(data, 1)};
}

bool readIdentify(std::string_view data) {
  if (data.size() != 1) badReply("IDENTIFY_DEVICE of 1 byte", data);
  return u8(data, 0) != 0;
}

RdmSensorDefinition readSensorDefinition(std::string_view data) {
  constexpr std::size_t fixed = 13;
  if (data.size() < fixed || data.size() > fixed + maxTextSize) {
    badReply("SENSOR_DEFINITION of 13 to 45 bytes", data);
  }
  // Bytes 4 to 12 of the fixed part are skipped; the text begins at byte 13.
  return {u8(data, 0), u8(data, 1), u8(data, 2), u8(data, 3), readText(data.substr(fixed))};
}

std::int16_t readSensorValue(std::string_view data, std::uint8_t number) {
  if (data.size() != 9) badReply("SENSOR_VALUE of 9 bytes", data);
  if (u8(data, 0) != number) {
    throw RdmBadReply("SENSOR_VALUE of sensor " + std::to_string(number) + ", not of sensor " +
                      std::to_string(u8(data, 0)));
  }
  // The present value is signed: 0xFFF6 reads as -10. The six bytes after it are not kept.
  return static_cast<std::int16_t>(u16(data, 1));
}

std::vector<RdmStatusMessage> readStatusMessages(std::string_view data) {
  constexpr std::size_t size = 9;
  // Empty data passes as zero messages, and 20 bytes fail since 2 would be left over.
  if (data.size() % size != 0) badReply("STATUS_MESSAGES of 9 bytes a message", data);
  std::vector<RdmStatusMessage> out;
  for (std::size_t at = 0; at < data.size(); at += size) {
    out.push_back({u16(data, at), u8(data, at + 2), u16(data, at + 3),
                   static_cast<std::int16_t>(u16(data, at + 5)),
                   static_cast<std::int16_t>(u16(data, at + 7))});
  }
  return out;
}

std::vector<RdmSlot> readSlotInfo(std::string_view data) {
  if (data.size() % slotInfoSize != 0) badReply("SLOT_INFO of 5 bytes a slot", data);
  std::vector<RdmSlot> out;
  for (std::size_t at = 0; at < data.size(); at += slotInfoSize) {
    // The third field depends on the type: a primary slot's function, or for a fine slot the
    // offset of the slot it refines.
    out.push_back({u16(data, at), u8(data, at + 2), u16(data, at + 3)});
  }
  return out;
}

std::string readSlotDescription(std::string_view data, std::uint16_t offset) {
  if (data.size() < 2 || data.size() > 2 + maxTextSize) {
    badReply("SLOT_DESCRIPTION of 2 to 34 bytes", data);
  }
  // The echoed offset ties the text to the slot asked about, so a reply for another slot cannot
  // name the wrong channel.
  if (u16(data, 0) != offset) {
    throw RdmBadReply("SLOT_DESCRIPTION of slot " + std::to_string(offset) + ", not of slot " +
                      std::to_string(u16(data, 0)));
  }
  return readText(data.substr(2));
}

}  // namespace kelvo::host
