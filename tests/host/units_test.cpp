// What the user types as a level or a channel: each form read, and what is
// none refused, numbers that are no number or too large among them.

#include <gtest/gtest.h>

#include <optional>

#include "host/window/units.h"

namespace kelvo::host::window {
namespace {

TEST(Units, ReadsALevelInEachFormAndRefusesWhatIsNone) {
  using L = Units::Level;
  const struct {
    L form;
    const char* text;
    std::optional<int> level;
  } cases[] = {
      {L::Dmx, "128", 128},
      {L::Dmx, "256", std::nullopt},
      {L::Dmx, "-1", std::nullopt},
      {L::Percent, "50%", 128},
      {L::Percent, " 100 ", 255},
      {L::Percent, "nan", std::nullopt},
      {L::Percent, "-nan%", std::nullopt},
      {L::Percent, "inf", std::nullopt},
      {L::Percent, "100.1", std::nullopt},
      {L::Hex, "0x80", 128},
      {L::Hex, "ff", 255},
      {L::Hex, "100", std::nullopt},
  };
  Units units;
  for (const auto& c : cases) {
    units.setLevel(c.form);
    EXPECT_EQ(units.parseLevel(c.text), c.level) << c.text;
  }
}

TEST(Units, ReadsAChannelInEitherFormAndRefusesWhatIsNone) {
  const struct {
    const char* text;
    std::optional<int> channel;
  } cases[] = {
      {"2.1", 513},
      {"1.512", 512},
      {"1024", 1024},
      {"1025", std::nullopt},
      {"3.1", std::nullopt},
      {"1.513", std::nullopt},
      {"0.5", std::nullopt},
      {"8388609.1", std::nullopt},
      {"4194305.1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Units::parseChannel(c.text), c.channel) << c.text;
}

}  // namespace
}  // namespace kelvo::host::window
