#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/com/export.h"

namespace kelvo::com {

// A 16-byte identifier of a class, an interface or a type library, written as
// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}". Parsed at compile time where the
// text is a constant.
struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  constexpr auto operator<=>(const Guid&) const = default;

  // Throws std::invalid_argument when the text is not a braced identifier.
  static constexpr Guid parse(std::string_view text) {
    if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-') {
      throw std::invalid_argument("not a braced identifier");
    }
    Guid g;
    std::size_t pos = 1;
    auto hex = [&](int digits) {
      std::uint32_t value = 0;
      for (int i = 0; i < digits; ++i) {
        if (text[pos] == '-') ++pos;
        const char c = text[pos++];
        std::uint32_t d = 0;
        if (c >= '0' && c <= '9') {
          d = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
          d = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
          d = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
          throw std::invalid_argument("not a hexadecimal digit");
        }
        value = value * 16 + d;
      }
      return value;
    };
    g.data1 = hex(8);
    g.data2 = static_cast<std::uint16_t>(hex(4));
    g.data3 = static_cast<std::uint16_t>(hex(4));
    for (auto& b : g.data4) b = static_cast<std::uint8_t>(hex(2));
    return g;
  }

  // Parses text read at run time; nothing for malformed text.
  KELVO_COM_API static std::optional<Guid> tryParse(std::string_view text);

  enum class Case { Upper, Lower };
  KELVO_COM_API std::string toString(Case letterCase = Case::Upper) const;
};

namespace literals {
consteval Guid operator""_guid(const char* text, std::size_t size) {
  return Guid::parse(std::string_view(text, size));
}
}  // namespace literals

}  // namespace kelvo::com
