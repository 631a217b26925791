// The tagged value's conversions from text, and a double's text read back.
// The input is the text; its first eight bytes are also taken as a double.
//
// The conversions must agree with one another: each integer one is the
// double one rounded half to even and narrowed, failing with the same
// error where that fails; the boolean one is the number's, except for
// "True" and "False". A finite double's text reads back as a number that
// prints the same and lies within the fifteenth digit.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "tests/fuzz/check.h"

namespace {

using kelvo::com::Variant;
using kelvo::fuzz::require;

// A conversion's value, or the code of the error it failed with.
struct Outcome {
  std::optional<double> value;
  std::int32_t error = kelvo::com::codes::ok;
};

template <class Convert>
Outcome outcomeOf(Convert convert) {
  try {
    return {static_cast<double>(convert()), kelvo::com::codes::ok};
  } catch (const kelvo::com::Error& e) {
    return {std::nullopt, e.code()};
  }
}

// What an integer conversion gives for the double `number` (rounded half to
// even) or for a double conversion that failed.
Outcome integerOf(const Outcome& number, double low, double high) {
  if (!number.value) return number;
  const double r = std::nearbyint(*number.value);
  if (r < low || r > high) return {std::nullopt, kelvo::com::codes::overflow};
  return {r, kelvo::com::codes::ok};
}

bool same(const Outcome& a, const Outcome& b) {
  return a.value == b.value && a.error == b.error;
}

// Answers the text's number, when it has one.
std::optional<double> checkConversions(const std::string& text) {
  const Variant v(text);
  const Outcome r8 = outcomeOf([&] { return v.toR8(); });
  require(r8.value || r8.error == kelvo::com::codes::typeMismatch ||
              r8.error == kelvo::com::codes::overflow,
          "toR8 failed with an unexpected error", text);
  require(!r8.value || std::isfinite(*r8.value), "toR8 gave a value that is not finite", text);

  require(same(outcomeOf([&] { return v.toI4(); }),
               integerOf(r8, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max())),
          "toI4 disagrees with toR8", text);
  require(same(outcomeOf([&] { return v.toI2(); }),
               integerOf(r8, std::numeric_limits<std::int16_t>::min(),
                         std::numeric_limits<std::int16_t>::max())),
          "toI2 disagrees with toR8", text);
  require(same(outcomeOf([&] { return v.toUI1(); }), integerOf(r8, 0, 255)),
          "toUI1 disagrees with toR8", text);

  Outcome expectedBool = r8.value ? Outcome{*r8.value != 0 ? 1.0 : 0.0} : r8;
  if (kelvo::com::equalsIgnoreCase(text, "True")) expectedBool = {1.0};
  if (kelvo::com::equalsIgnoreCase(text, "False")) expectedBool = {0.0};
  require(same(outcomeOf([&] { return v.toBool(); }), expectedBool), "toBool disagrees", text);

  require(v.toText() == text, "a text's text form is not the text itself", text);
  return r8.value;
}

// 1.79769313486232E+308, the text of the largest doubles, is beyond them.
constexpr double largestReadBack = 1.79769313486231e308;

void checkDoubleText(double d) {
  if (!std::isfinite(d)) return;
  const std::string text = kelvo::com::formatDouble(d);
  require(Variant(d).toText() == text, "a double's text form is not formatDouble", text);
  const Outcome back = outcomeOf([&] { return Variant(text).toR8(); });
  if (!back.value) {
    require(back.error == kelvo::com::codes::overflow && std::abs(d) > largestReadBack,
            "a double's text does not read back", text);
    return;
  }
  require(kelvo::com::formatDouble(*back.value) == text,
          "a double's text read back prints otherwise", text);
  require(std::abs(*back.value - d) <= 1e-14 * std::abs(d),
          "a double's text reads back as another number", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<double> number = checkConversions(text)) checkDoubleText(*number);
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    checkDoubleText(raw);
  }
  return 0;
}
