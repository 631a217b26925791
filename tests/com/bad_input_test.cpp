// Calls by name that cannot be made fail with the component model's error,
// saying why; none of them takes the process down.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/late_bound.h"
#include "tests/com/dispatch_fixture.h"

namespace {

using kelvo::com::Variant;
using kelvo::comtest::Helper;
using kelvo::comtest::Seen;

// An object that answers no calls by name.
class NotDispatch final : public kelvo::com::Object<kelvo::com::Unknown> {};

// One row of the table: `call` must throw. Rows that need another target ignore the shared helper
// and build their own.
struct BadCall {
  std::string what;
  std::function<void(const Variant& helper)> call;
  std::int32_t code;
  std::string said;  // a part of the error's description
};

// Runs the rows against one helper and compares each error's code and text. Failed expectations do
// not end the loop, so one run reports every row that differs; an exception of another type is not
// caught here and ends the test.
TEST(BadInput, FailsWithAClearError) {
  const std::vector<BadCall> cases = {
      {"unknown member", [](const Variant& h) { kelvo::com::call(h, "NoSuchMember", 1); },
       kelvo::com::codes::memberNotFound, "NoSuchMember"},
      {"too few arguments",
       [](const Variant& h) {
         kelvo::com::call(kelvo::com::get(h, "MyStream"), "SetChannel", 1, 2);
       },
       kelvo::com::codes::wrongArguments, "SetChannel"},
      {"too many arguments",
       [](const Variant& h) {
         kelvo::com::call(kelvo::com::get(h, "MyStream"), "SetChannel", 1, 2, true, 4);
       },
       kelvo::com::codes::wrongArguments, "SetChannel"},
      {"argument read but not passed", [](const Variant& h) { kelvo::com::call(h, "Careless", 1); },
       kelvo::com::codes::wrongArguments, "Careless"},
      {"text where a number is wanted",
       [](const Variant& h) {
         // Three arguments, between the two of the short call and the four of the long one, so the
         // text "one" is what fails and not the count.
         kelvo::com::call(kelvo::com::get(h, "MyStream"), "SetChannel", "one", 2, true);
       },
       kelvo::com::codes::typeMismatch, "Type mismatch"},
      {"property put on a read-only member",
       [](const Variant& h) { kelvo::com::put(h, "MyStream", 1); },
       kelvo::com::codes::wrongArguments, "MyStream"},
      {"empty object",
       [](const Variant&) { kelvo::com::call(Variant(), "SetChannel", 1, 2, true); },
       kelvo::com::codes::objectNotSet, "Object variable not set"},
      {"object reference set to nothing",
       [](const Variant& h) {
         kelvo::com::call(kelvo::com::get(h, "Nothing"), "SetChannel", 1, 2, true);
       },
       kelvo::com::codes::objectNotSet, "Object variable not set"},
      {"object without calls by name",
       [](const Variant&) {
         // The variant holds a real object, so the error is about the interface and not about an
         // unset reference, as in the two rows before.
         kelvo::com::get(Variant(kelvo::com::make<NotDispatch>()), "Anything");
       },
       kelvo::com::codes::noInterface, "interface"},
      {"a number as the object", [](const Variant&) { kelvo::com::get(Variant(7), "Anything"); },
       kelvo::com::codes::typeMismatch, "Type mismatch"},
  };
  // Declared before the helper made with it, so it is destroyed after it.
  Seen seen;
  const Variant helper(kelvo::com::make<Helper>(seen));
  for (const BadCall& c : cases) {
    try {
      c.call(helper);
      // Reached only when the call returned without throwing.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const kelvo::com::Error& e) {
      EXPECT_EQ(e.code(), c.code) << c.what << ": " << e.what();
      // Only a part of the description is compared, so the wording around it may change.
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
  // Checked once for all rows: no failed call may have left a write behind.
  EXPECT_TRUE(seen.writes.empty());
}

}  // namespace
