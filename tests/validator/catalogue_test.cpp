// The catalogue's needs: each names a check that runs before it, since a
// check not yet run counts as passed when the skips are decided.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/validator/check.h"

namespace {

using kelvo::validator::Check;
using kelvo::validator::CheckContext;

void nothing(const CheckContext&) {}

struct Case {
  const char* name;
  std::vector<Check> checks;
  const char* refused;  // the message, or none when the catalogue is sound
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class Needs : public ::testing::TestWithParam<Case> {};

TEST_P(Needs, AreRefusedUnlessTheyNameAnEarlierCheck) {
  const Case& c = GetParam();
  if (!c.refused) {
    EXPECT_NO_THROW(kelvo::validator::expectKnownNeeds(c.checks));
    return;
  }
  try {
    kelvo::validator::expectKnownNeeds(c.checks);
    ADD_FAILURE() << "accepted";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), c.refused);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Needs,
    ::testing::Values(
        Case{"sound", {{"a", 1, "", {}, nothing}, {"b", 1, "", {"a"}, nothing}}, nullptr},
        Case{"unknown",
             {{"a", 1, "", {}, nothing}, {"b", 1, "", {"a", "plugin-member"}, nothing}},
             "the check b needs plugin-member, which is no check before it"},
        Case{"later",
             {{"a", 1, "", {"b"}, nothing}, {"b", 1, "", {}, nothing}},
             "the check a needs b, which is no check before it"},
        Case{"itself",
             {{"a", 1, "", {"a"}, nothing}},
             "the check a needs a, which is no check before it"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Catalogue, TheValidatorsOwnIsSound) {
  EXPECT_NO_THROW(kelvo::validator::expectKnownNeeds(kelvo::validator::catalogue()));
}

}  // namespace
