// The tagged value's conversions by the automation rules, as tables of cases.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/com/variant.h"

namespace {

using kelvo::com::Variant;

struct TextCase {
  Variant value;
  std::string text;
};

TEST(Conversion, TextFormOfEachKind) {
  // Doubles are shown with up to 15 significant digits: 0.1 + 0.2 is stored slightly above 0.3 but
  // gives "0.3", and a 16-digit number is rounded to 1.23456789012346E+15. The exponent form
  // starts at 1E+15 upwards and is already used for 0.00001, while 0.0001 is still written out.
  // Negative zero loses its sign.
  const std::vector<TextCase> cases = {
      {Variant(std::int32_t{0}), "0"},
      {Variant(std::int32_t{-42}), "-42"},
      {Variant(std::int32_t{1234567}), "1234567"},
      {Variant(std::numeric_limits<std::int32_t>::min()), "-2147483648"},
      {Variant(std::int16_t{-32768}), "-32768"},
      {Variant(std::uint8_t{255}), "255"},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant::boolean(1), "True"},
      {Variant::boolean(-1), "True"},
      {Variant::boolean(0), "False"},
      {Variant(1844.787), "1844.787"},
      {Variant(0.1 + 0.2), "0.3"},
      {Variant(1.0 / 3.0), "0.333333333333333"},
      {Variant(-2.5), "-2.5"},
      {Variant(100.0), "100"},
      {Variant(1000000.0), "1000000"},
      {Variant(123456789012345.0), "123456789012345"},
      {Variant(0.0001), "0.0001"},
      {Variant(0.00001), "1E-05"},
      {Variant(-1.5e-7), "-1.5E-07"},
      {Variant(1e15), "1E+15"},
      {Variant(1234567890123456.0), "1.23456789012346E+15"},
      {Variant(1e20), "1E+20"},
      {Variant(2.5e-300), "2.5E-300"},
      {Variant(-0.0), "0"},
      {Variant(), ""},
      {Variant("as it is"), "as it is"},
  };
  for (const TextCase& c : cases) {
    // The kind is added to the message because several cases share a text, such as the integer 0
    // and the double -0.0.
    EXPECT_EQ(c.value.toText(), c.text) << "kind " << Variant::kindName(c.value.kind());
  }
}

// Expected result of a conversion: a value, or the error code it fails with.
struct IntCase {
  Variant value;
  std::int32_t expected;
  std::int32_t error = kelvo::com::codes::ok;
};

// The value's kind and, for the kinds that have one, its text form.
std::string shownAs(const Variant& v) {
  // These four kinds are shown by name alone. Asking an array for its text throws, which would end
  // the test while its failure message was still being put together.
  switch (v.kind()) {
    case Variant::Kind::Missing:
    case Variant::Kind::Null:
    case Variant::Kind::Array:
    case Variant::Kind::Object:
      return std::string(Variant::kindName(v.kind()));
    default:
      return std::string(Variant::kindName(v.kind())) + " " + v.toText();
  }
}

void expectConverts(const std::vector<IntCase>& cases, std::int32_t (*convert)(const Variant&)) {
  for (const IntCase& c : cases) {
    const std::string shown = shownAs(c.value);
    if (c.error == kelvo::com::codes::ok) {
      EXPECT_EQ(convert(c.value), c.expected) << shown;
    } else {
      try {
        convert(c.value);
        ADD_FAILURE() << shown << " converted without the expected error";
      } catch (const kelvo::com::Error& e) {
        EXPECT_EQ(e.code(), c.error) << shown << ": " << e.what();
      }
    }
  }
}

std::int32_t toI2(const Variant& v) {
  return v.toI2();
}
std::int32_t toI4(const Variant& v) {
  return v.toI4();
}
// Turns the answer into 1 or 0 so that truth tests fit the same table as the integer conversions.
std::int32_t toBool(const Variant& v) {
  return v.toBool() ? 1 : 0;
}

constexpr std::int32_t overflow = kelvo::com::codes::overflow;
constexpr std::int32_t mismatch = kelvo::com::codes::typeMismatch;

TEST(Conversion, NarrowingTo16BitsOverflowsOutsideItsRange) {
  // Rounding comes before the range check. 32767.4 becomes 32767 and fits; 32767.5 is a tie that
  // goes to the even 32768 and overflows; -32768.5 goes to the even -32768 and still fits.
  expectConverts(
      {
          {Variant(std::int32_t{32767}), 32767},
          {Variant(std::int32_t{-32768}), -32768},
          {Variant(std::int32_t{32768}), 0, overflow},
          {Variant(std::int32_t{-32769}), 0, overflow},
          {Variant(32767.4), 32767},
          {Variant(32767.5), 0, overflow},
          {Variant(-32768.5), -32768},
          {Variant("32768"), 0, overflow},
          {Variant("-32768"), -32768},
      },
      toI2);
}

TEST(Conversion, DoubleToIntegerRoundsHalfToEven) {
  // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, with the same pattern below
  // zero. Numeric text is rounded in the same way. 3e9 is above the 32-bit maximum of 2147483647.
  const std::vector<IntCase> cases = {
      {Variant(2.5), 2},   {Variant(3.5), 4},   {Variant(-2.5), -2},         {Variant(-3.5), -4},
      {Variant(0.5), 0},   {Variant(1.5), 2},   {Variant(2.4), 2},           {Variant(2.6), 3},
      {Variant("2.5"), 2}, {Variant("3.5"), 4}, {Variant(3e9), 0, overflow},
  };
  expectConverts(cases, toI4);
  expectConverts({{Variant(2.5), 2}, {Variant(3.5), 4}, {Variant(-2.5), -2}}, toI2);
}

TEST(Conversion, ToBoolean) {
  // A number is true when it is not zero, without rounding first: 0.25 would round to 0 but counts
  // as true. Text may be a truth word in another letter case or a number. Null is false here,
  // although it has no integer value.
  expectConverts(
      {
          {Variant(), 0},
          {Variant::null(), 0},
          {Variant(std::int32_t{0}), 0},
          {Variant(std::int32_t{5}), 1},
          {Variant(std::int16_t{-1}), 1},
          {Variant(0.0), 0},
          {Variant(0.25), 1},
          {Variant("True"), 1},
          {Variant("false"), 0},
          {Variant("0"), 0},
          {Variant("-1"), 1},
          {Variant("yes"), 0, mismatch},
      },
      toBool);
}

TEST(Conversion, NumericTextBecomesItsNumberOtherTextIsATypeMismatch) {
  // Spaces around a number are ignored, spaces inside it are not, and the text must be used up to
  // its end, so "12abc" fails. Hexadecimal, "inf", "nan" and a decimal comma are not accepted.
  // "1e400" is well formed but too large for a double, hence overflow and not mismatch.
  expectConverts(
      {
          {Variant("42"), 42},
          {Variant(" -7 "), -7},
          {Variant("+3"), 3},
          {Variant("1e3"), 1000},
          {Variant(".5E1"), 5},
          {Variant(""), 0, mismatch},
          {Variant("   "), 0, mismatch},
          {Variant("abc"), 0, mismatch},
          {Variant("12abc"), 0, mismatch},
          {Variant("1 2"), 0, mismatch},
          {Variant("1,5"), 0, mismatch},
          {Variant("0x10"), 0, mismatch},
          {Variant("inf"), 0, mismatch},
          {Variant("nan"), 0, mismatch},
          {Variant("-"), 0, mismatch},
          {Variant("1e"), 0, mismatch},
          {Variant("--1"), 0, mismatch},
          {Variant("1e400"), 0, overflow},
      },
      toI4);
  EXPECT_DOUBLE_EQ(Variant("1844.787").toR8(), 1844.787);
  // A magnitude too small for a double becomes zero without an error, unlike the one that is too
  // large above.
  EXPECT_DOUBLE_EQ(Variant("-1e-400").toR8(), 0.0);
}

TEST(Conversion, KindsWithoutANumberAreATypeMismatch) {
  std::vector<Variant> items{Variant(std::int32_t{1})};
  expectConverts(
      {
          {Variant::null(), 0, mismatch},
          {Variant::missing(), 0, mismatch},
          {Variant(items), 0, mismatch},
      },
      toI4);
  EXPECT_THROW(Variant(items).toText(), kelvo::com::Error);
}

TEST(Conversion, TextFormOfADoubleReadsBackAsTheSameNumber) {
  for (const double d :
       {1844.787, -0.1, 1e-5, 1.5e-7, 1e15, -1.23456789012345e20, 2.5e-300, 1.79769313486231e308}) {
    const std::string text = Variant(d).toText();
    // Compared exactly, not within a tolerance. This holds because the numbers listed have at most
    // 15 significant digits, which is what the text keeps; 1.0 / 3.0 would not come back the same.
    EXPECT_EQ(Variant(text).toR8(), d) << text;
  }
}

TEST(Conversion, ArrayOfATemporaryValueHandsItsElementsOver) {
  std::vector<std::string> texts;
  // Before C++23 the temporary Variant is destroyed before the loop body runs. If items() answered
  // a reference into it, the loop would read elements that are gone, so the elements have to be
  // handed over by value.
  for (const Variant& v : Variant(std::vector<Variant>{Variant("a"), Variant(2.5)}).items()) {
    texts.push_back(v.toText());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "2.5"}));
  Variant target(std::vector<Variant>{Variant("kept")});
  // This value is a temporary too, but its elements belong to target. Moving them out would leave
  // target empty, which the next check would show.
  EXPECT_EQ(Variant::byRef(target).items().size(), 1u);
  EXPECT_EQ(target.items().size(), 1u);  // a by-reference value copies
}

TEST(Conversion, ByReferenceConvertsTheReferencedValue) {
  Variant target(2.5);
  // ref refers to target and holds no number of its own, so target has to outlive it.
  const Variant ref = Variant::byRef(target);
  EXPECT_EQ(ref.toI4(), 2);
  EXPECT_EQ(ref.toText(), "2.5");
}

}  // namespace
