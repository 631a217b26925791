// The automation collection by name: items in order, found by position or
// key, Item as the default member and _NewEnum at their fixed ids.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/collection.h"
#include "platform/com/late_bound.h"

namespace {

using kelvo::com::Variant;

class CollectionTest : public ::testing::Test {
 protected:
  CollectionTest() {
    kelvo::com::call(collection, "Add", "first");
    kelvo::com::call(collection, "Add", "second", "two");
    kelvo::com::call(collection, "Add", std::int32_t{3});
  }

  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const Variant& v : kelvo::com::get(collection, "_NewEnum").items())
      out.push_back(v.toText());
    return out;
  }

  const kelvo::com::Ptr<kelvo::com::Collection> object = kelvo::com::make<kelvo::com::Collection>();
  const Variant collection{object};
};

TEST_F(CollectionTest, ItemsKeepTheirOrderAndAreFoundByPositionOrKey) {
  EXPECT_EQ(kelvo::com::get(collection, "Count").toI4(), 3);
  EXPECT_EQ(texts(), (std::vector<std::string>{"first", "second", "3"}));
  EXPECT_EQ(kelvo::com::get(collection, "Item", std::int32_t{2}).toText(), "second");
  EXPECT_EQ(kelvo::com::get(collection, "Item", "TWO").toText(), "second");

  kelvo::com::call(collection, "Remove", "two");
  EXPECT_EQ(texts(), (std::vector<std::string>{"first", "3"}));
  kelvo::com::call(collection, "Remove", std::int32_t{1});
  EXPECT_EQ(texts(), (std::vector<std::string>{"3"}));
}

TEST_F(CollectionTest, ItemIsTheDefaultMemberAndNewEnumHasItsFixedId) {
  EXPECT_EQ(object->idOfName("item"), kelvo::com::dispidValue);
  EXPECT_EQ(object->idOfName("_NewEnum"), kelvo::com::dispidNewEnum);
  std::array<Variant, 1> first{Variant(std::int32_t{1})};
  EXPECT_EQ(
      object->invoke(kelvo::com::dispidValue, kelvo::com::CallKind::PropertyGet, first).toText(),
      "first");
  EXPECT_EQ(object->invoke(kelvo::com::dispidNewEnum, kelvo::com::CallKind::PropertyGet, {})
                .items()
                .size(),
            3u);
  // The members without a fixed id keep their places.
  EXPECT_EQ(object->idOfName("Add"), 1);
  EXPECT_EQ(object->idOfName("Remove"), 4);
}

TEST_F(CollectionTest, UnknownPositionsAndKeysAndRepeatedKeysFail) {
  struct Bad {
    const char* what;
    std::function<void()> call;
    std::int32_t code;
  };
  const Bad cases[] = {
      {"position 0", [this] { kelvo::com::get(collection, "Item", std::int32_t{0}); },
       kelvo::com::codes::subscriptOutOfRange},
      {"position past the end", [this] { kelvo::com::get(collection, "Item", std::int32_t{4}); },
       kelvo::com::codes::subscriptOutOfRange},
      {"unknown key", [this] { kelvo::com::get(collection, "Item", "three"); },
       kelvo::com::codes::subscriptOutOfRange},
      {"key already there", [this] { kelvo::com::call(collection, "Add", "again", "Two"); },
       kelvo::com::codes::invalidCall},
      {"removing what is not there",
       [this] { kelvo::com::call(collection, "Remove", std::int32_t{9}); },
       kelvo::com::codes::subscriptOutOfRange},
  };
  for (const Bad& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const kelvo::com::Error& e) {
      EXPECT_EQ(e.code(), c.code) << c.what << ": " << e.what();
    }
  }
  EXPECT_EQ(kelvo::com::get(collection, "Count").toI4(), 3);
}

}  // namespace
