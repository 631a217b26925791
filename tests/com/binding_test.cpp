// A dispatch table entry takes everything from the bound function's C++
// signature: how many arguments must come, how each converts, which are
// written back to the caller and what the result is.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/late_bound.h"

namespace {

using kelvo::com::Bool16;
using kelvo::com::Variant;

// A device-like object whose members have the shapes the host's interfaces use.
class Fixture : public kelvo::com::DispatchObject<Fixture, kelvo::com::IDispatch> {
 public:
  std::int16_t level = 0;
  std::string label = "start";

  Bool16 Patched() { return true; }
  std::int16_t Level() { return level; }
  void Level(std::int16_t v) { level = v; }
  std::string Label() const { return label; }
  void Label(const std::string& v) { label = v; }
  // Appends the suffix to `text` and counts up `count`; `keep` is read only.
  void Append(std::string& text, std::int32_t& count, std::int32_t& keep,
              std::optional<std::string> suffix) {
    text += suffix.value_or("!");
    count += keep;
  }
  std::int32_t Scale(std::int16_t value, double factor) {
    return static_cast<std::int32_t>(value * factor);
  }

  static const kelvo::com::DispatchTable<Fixture>& table() {
    using T = Fixture;
    static const kelvo::com::DispatchTable<T> t = [] {
      kelvo::com::DispatchTable<T> d;
      d.get("Patched", &T::Patched);
      d.property("Level", &T::Level, &T::Level, kelvo::com::dispidValue);
      d.property("Label", &T::Label, &T::Label);
      d.method("Append", &T::Append);
      d.method("Scale", &T::Scale);
      return d;
    }();
    return t;
  }
};

class Binding : public ::testing::Test {
 protected:
  kelvo::com::Ptr<Fixture> object = kelvo::com::make<Fixture>();
  Variant target{object};
};

TEST_F(Binding, ResultKindFollowsTheSignature) {
  const Variant patched = kelvo::com::get(target, "Patched");
  EXPECT_EQ(patched.kind(), Variant::Kind::Bool);
  EXPECT_EQ(patched.rawBool(), -1);
  object->level = -1;
  const Variant level = kelvo::com::get(target, "Level");
  EXPECT_EQ(level.kind(), Variant::Kind::I2);
  EXPECT_EQ(kelvo::com::call(target, "Scale", std::int16_t{7}, 1.5).kind(), Variant::Kind::I4);
}

TEST_F(Binding, OverloadedGetterAndSetterFormOneProperty) {
  kelvo::com::put(target, "Level", std::int32_t{12});
  EXPECT_EQ(object->level, 12);
  kelvo::com::put(target, "label", "set");
  EXPECT_EQ(kelvo::com::get(target, "LABEL").toText(), "set");
  // The fixed id 0 is the default member.
  const auto dispatch = target.toDispatch();
  EXPECT_EQ(dispatch->idOfName("Level"), kelvo::com::dispidValue);
  EXPECT_EQ(dispatch->nameOf(kelvo::com::dispidValue), "Level");
}

TEST_F(Binding, ByReferenceParametersAreWrittenBackOnlyWhenChanged) {
  Variant text("abc");
  Variant count(std::int16_t{1});
  Variant keep(std::int16_t{2});
  kelvo::com::call(target, "Append", kelvo::com::ref(text), kelvo::com::ref(count),
                   kelvo::com::ref(keep), "?");
  EXPECT_EQ(text.toText(), "abc?");
  EXPECT_EQ(count.kind(), Variant::Kind::I4);
  EXPECT_EQ(count.toI4(), 3);
  // Left as it came: the caller's value keeps its kind.
  EXPECT_EQ(keep.kind(), Variant::Kind::I2);

  // By value, the caller's values stay as they were; the optional one may be left out.
  Variant byValue("x");
  kelvo::com::call(target, "Append", byValue, std::int32_t{0}, std::int32_t{0});
  EXPECT_EQ(byValue.toText(), "x");
  kelvo::com::call(target, "Append", kelvo::com::ref(byValue), std::int32_t{0}, std::int32_t{0},
                   Variant::missing());
  EXPECT_EQ(byValue.toText(), "x!");
}

TEST_F(Binding, CallsThatDoNotFitTheSignatureFail) {
  struct Case {
    std::string what;
    std::function<void()> call;
    std::int32_t code;
  };
  Variant text("t");
  const std::vector<Case> cases = {
      {"too few", [&] { kelvo::com::call(target, "Scale", std::int16_t{1}); },
       kelvo::com::codes::wrongArguments},
      {"too many", [&] { kelvo::com::call(target, "Scale", 1, 2.0, 3); },
       kelvo::com::codes::wrongArguments},
      {"only the optional one may be left out",
       [&] { kelvo::com::call(target, "Append", kelvo::com::ref(text), 1); },
       kelvo::com::codes::wrongArguments},
      {"beyond 16 bits", [&] { kelvo::com::call(target, "Scale", 40000, 1.0); },
       kelvo::com::codes::overflow},
      {"text for a number", [&] { kelvo::com::call(target, "Scale", "one", 1.0); },
       kelvo::com::codes::typeMismatch},
      {"put on a read-only property", [&] { kelvo::com::put(target, "Patched", true); },
       kelvo::com::codes::wrongArguments},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const kelvo::com::Error& e) {
      EXPECT_EQ(e.code(), c.code) << c.what << ": " << e.what();
    }
  }
  EXPECT_EQ(text.toText(), "t");
}

}  // namespace
