// Calls by name that cannot be made fail with the component model's error,
// saying why; none of them takes the process down.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/late_bound.h"
#include "tests/com/dispatch_fixture.h"

namespace {

using com::Variant;
using comtest::Helper;
using comtest::Seen;

// An object that answers no calls by name.
class NotDispatch final : public com::Object<com::Unknown> {};

// One row of the table. `call` is handed the shared helper, but rows about another kind of target
// ignore it and build their own.
struct BadCall {
  std::string what;
  std::function<void(const Variant& helper)> call;
  std::int32_t code;
  std::string said;  // a part of the error's description
};

TEST(BadInput, FailsWithAClearError) {
  // Neighbouring rows differ in one respect to tell the codes apart: SetChannel with two or four
  // arguments gives wrongArguments, while "one", 2, true has the right count and gives
  // typeMismatch. Likewise an empty target gives objectNotSet, but the number 7 gives
  // typeMismatch.
  const std::vector<BadCall> cases = {
      {"unknown member", [](const Variant& h) { com::call(h, "NoSuchMember", 1); },
       com::codes::memberNotFound, "NoSuchMember"},
      {"too few arguments",
       [](const Variant& h) { com::call(com::get(h, "MyStream"), "SetChannel", 1, 2); },
       com::codes::wrongArguments, "SetChannel"},
      {"too many arguments",
       [](const Variant& h) { com::call(com::get(h, "MyStream"), "SetChannel", 1, 2, true, 4); },
       com::codes::wrongArguments, "SetChannel"},
      {"argument read but not passed", [](const Variant& h) { com::call(h, "Careless", 1); },
       com::codes::wrongArguments, "Careless"},
      {"text where a number is wanted",
       [](const Variant& h) { com::call(com::get(h, "MyStream"), "SetChannel", "one", 2, true); },
       com::codes::typeMismatch, "Type mismatch"},
      {"property put on a read-only member", [](const Variant& h) { com::put(h, "MyStream", 1); },
       com::codes::wrongArguments, "MyStream"},
      {"empty object", [](const Variant&) { com::call(Variant(), "SetChannel", 1, 2, true); },
       com::codes::objectNotSet, "Object variable not set"},
      {"object reference set to nothing",
       [](const Variant& h) { com::call(com::get(h, "Nothing"), "SetChannel", 1, 2, true); },
       com::codes::objectNotSet, "Object variable not set"},
      {"object without calls by name",
       [](const Variant&) { com::get(Variant(com::make<NotDispatch>()), "Anything"); },
       com::codes::noInterface, "interface"},
      {"a number as the object", [](const Variant&) { com::get(Variant(7), "Anything"); },
       com::codes::typeMismatch, "Type mismatch"},
  };
  // Declared before the helper, so it is destroyed after it.
  Seen seen;
  const Variant helper(com::make<Helper>(seen));
  for (const BadCall& c : cases) {
    try {
      c.call(helper);
      // Reached only when the call returned normally. The failure is not fatal, so the remaining
      // rows still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.code(), c.code) << c.what << ": " << e.what();
      // A substring is enough, so the wording around it may change as long as the member's name or
      // key phrase stays.
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
  // Checked once after all rows, which share one helper: a refused call must not have left a write
  // behind, even when some of its arguments were good.
  EXPECT_TRUE(seen.writes.empty());
}

}  // namespace
