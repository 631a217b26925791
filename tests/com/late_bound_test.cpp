// Calls by member name: a chain through an intermediate object, and
// arguments passed by reference and by value.

#include <gtest/gtest.h>

#include "platform/com/late_bound.h"
#include "tests/com/dispatch_fixture.h"

namespace {

using kelvo::com::Variant;
using kelvo::comtest::Helper;
using kelvo::comtest::Seen;

class LateBound : public ::testing::Test {
 protected:
  Seen seen;
  Variant helper{kelvo::com::make<Helper>(seen)};
};

TEST_F(LateBound, ChainFetchesTheIntermediateObjectAfreshOnEveryCall) {
  kelvo::com::call(kelvo::com::get(helper, "MyStream"), "SetChannel", 5, 200, true);
  kelvo::com::call(kelvo::com::get(helper, "mystream"), "setchannel", std::int16_t{6}, 0.0, false);

  EXPECT_EQ(seen.streamsHandedOut, 2);
  ASSERT_EQ(seen.writes.size(), 2u);
  EXPECT_EQ(seen.writes[0].stream, 1);
  EXPECT_EQ(seen.writes[0].channel, 5);
  EXPECT_EQ(seen.writes[0].value, 200);
  EXPECT_TRUE(seen.writes[0].flag);
  EXPECT_EQ(seen.writes[1].stream, 2);
  EXPECT_EQ(seen.writes[1].channel, 6);
  EXPECT_FALSE(seen.writes[1].flag);
}

TEST_F(LateBound, CallerSeesAByReferenceArgumentReplacedButNotAByValueOne) {
  Variant byRef(std::int32_t{5});
  kelvo::com::call(helper, "Replace", kelvo::com::ref(byRef));
  EXPECT_EQ(byRef.kind(), Variant::Kind::Str);
  EXPECT_EQ(byRef.toText(), "replaced by reference");

  Variant byValue(std::int32_t{5});
  kelvo::com::call(helper, "Replace", byValue);
  EXPECT_EQ(byValue.kind(), Variant::Kind::I4);
  EXPECT_EQ(byValue.toI4(), 5);
}

}  // namespace
