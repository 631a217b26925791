// A logged call ends as its member ended it, whatever the member answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/call_log.h"
#include "platform/com/late_bound.h"

namespace {

using kelvo::com::CallLog;
using kelvo::com::CallRecord;
using kelvo::com::Variant;

class Logged : public kelvo::com::DispatchObject<Logged, kelvo::com::IDispatch> {
 public:
  static const kelvo::com::DispatchTable<Logged>& table() {
    static const kelvo::com::DispatchTable<Logged> t = [] {
      kelvo::com::DispatchTable<Logged> d;
      d.method("NotSupplied", [](Logged&) { return Variant::missing(); });
      d.method("Null", [](Logged&) { return Variant::null(); });
      d.method("Refuses",
               [](Logged&) { throw kelvo::com::Error(kelvo::com::codes::hostError, "refused"); });
      d.method("Breaks", [](Logged&) { throw std::out_of_range("index 7"); });
      return d;
    }();
    return t;
  }
};

TEST(CallLog, EntersTheOutcomeOfEveryKindOfAnswer) {
  CallLog log;
  const Variant v(kelvo::com::make<Logged>());
  const auto logged = [&](std::string_view member) {
    return log.run("Obj", member, kelvo::com::CallKind::Method, {},
                   [&] { return kelvo::com::call(v, member); });
  };

  EXPECT_TRUE(logged("NotSupplied").isMissing());
  EXPECT_EQ(logged("Null").kind(), Variant::Kind::Null);
  EXPECT_THROW(logged("Refuses"), kelvo::com::Error);
  // A foreign exception ends the call as the one error type, never left pending.
  EXPECT_THROW(logged("Breaks"), kelvo::com::Error);

  ASSERT_EQ(log.calls().size(), 4u);
  EXPECT_EQ(log.calls()[0].outcome, CallRecord::Outcome::Returned);
  EXPECT_EQ(CallLog::describe(log.calls()[0]), "Obj.NotSupplied() -> MISSING");
  EXPECT_EQ(CallLog::describe(log.calls()[1]), "Obj.Null() -> Null");
  EXPECT_EQ(log.calls()[2].outcome, CallRecord::Outcome::Failed);
  EXPECT_EQ(CallLog::describe(log.calls()[2]), "Obj.Refuses() !! refused");
  EXPECT_EQ(CallLog::describe(log.calls()[3]), "Obj.Breaks() !! unexpected failure: index 7");
}

// The log keeps values, not texts: a value passed by reference reads as it
// was when the call was entered, and a record reused after the log was
// trimmed carries nothing of the call it held before.
TEST(CallLog, TextsShowTheCallAsEnteredAlsoInReusedRecords) {
  CallLog log;
  Variant channel(std::int32_t{12});
  const Variant args[] = {Variant::byRef(channel), Variant("an"),
                          Variant(std::vector<Variant>{Variant(1), Variant(2)}),
                          Variant(kelvo::com::make<Logged>())};
  log.enter("Stream", "SetChannel", kelvo::com::CallKind::Method, args)
      .succeeded(Variant(std::int32_t{7}));
  channel = std::int32_t{13};
  log.enter("Obj", "Refuses", kelvo::com::CallKind::Method, {})
      .failed(kelvo::com::Error(kelvo::com::codes::hostError, "refused"));
  EXPECT_EQ(log.signatures(),
            (std::vector<std::string>{R"(Stream.SetChannel(&I4 12, STR "an", ARRAY 2 items, OBJ))",
                                      "Obj.Refuses()"}));
  EXPECT_EQ(CallLog::describe(log.calls()[0]),
            R"(Stream.SetChannel(&I4 12, STR "an", ARRAY 2 items, OBJ) -> 7)");

  log.clear();
  log.enter("Helper", "MyStream", kelvo::com::CallKind::PropertyGet, {})
      .succeeded(Variant(kelvo::com::make<Logged>()));
  const Variant one[] = {Variant(true)};
  log.enter("Obj", "Flag", kelvo::com::CallKind::Method, one);
  ASSERT_EQ(log.calls().size(), 2u);
  EXPECT_EQ(CallLog::describe(log.calls()[0]), "Helper.MyStream() -> OBJ");
  EXPECT_EQ(CallLog::describe(log.calls()[1]), "Obj.Flag(BOOL True)");
  EXPECT_EQ(log.calls()[1].outcome, CallRecord::Outcome::Pending);
  EXPECT_EQ(log.calls()[1].args,
            (std::vector<kelvo::com::ArgRecord>{{Variant::Kind::Bool, "True"}}));
}

TEST(CallLog, TellsEveryListenerInTheOrderItWasAdded) {
  CallLog log;
  std::vector<std::string> heard;
  const std::size_t trace =
      log.addListener([&](const CallRecord& c) { heard.push_back("trace " + c.member); });
  log.addListener([&](const CallRecord& c) { heard.push_back("window " + c.member); });
  log.enter("Obj", "First", kelvo::com::CallKind::Method, {}).succeeded(Variant());
  log.removeListener(trace);
  log.enter("Obj", "Second", kelvo::com::CallKind::Method, {}).succeeded(Variant());
  EXPECT_EQ(heard, (std::vector<std::string>{"trace First", "window First", "window Second"}));
}

// Listeners that remove themselves or others, or add one, while a call is
// told: the one removed before its turn is not told, the one added is told
// only of the calls after, and the one removing itself lives to return.
TEST(CallLog, ListenersChangedWhileACallIsToldTakeEffectFromTheNextListener) {
  CallLog log;
  std::vector<std::string> heard;
  std::size_t second = 0;
  std::size_t self = 0;
  self = log.addListener([&, name = std::string("first")](const CallRecord& c) {
    log.removeListener(self);
    log.removeListener(second);
    log.addListener([&](const CallRecord& d) { heard.push_back("added " + d.member); });
    heard.push_back(name + " " + c.member);  // still alive after removing itself
  });
  second = log.addListener([&](const CallRecord& c) { heard.push_back("second " + c.member); });
  log.addListener([&](const CallRecord& c) { heard.push_back("third " + c.member); });
  log.enter("Obj", "One", kelvo::com::CallKind::Method, {}).succeeded(Variant());
  log.enter("Obj", "Two", kelvo::com::CallKind::Method, {}).succeeded(Variant());
  EXPECT_EQ(heard, (std::vector<std::string>{"first One", "third One", "third Two", "added Two"}));
}

// Forgetting the oldest calls, or clearing the log, stops at a call in
// progress, and a call that ends after calls before it were forgotten is
// recorded in its own place.
TEST(CallLog, ForgettingStopsAtACallInProgressWhichEndsInItsPlace) {
  for (const bool clearing : {false, true}) {
    SCOPED_TRACE(clearing ? "clear" : "forget");
    CallLog log;
    log.run("Obj", "First", kelvo::com::CallKind::Method, {}, [] { return Variant(1); });
    log.run("Obj", "Outer", kelvo::com::CallKind::Method, {}, [&] {
      log.run("Obj", "Inner", kelvo::com::CallKind::Method, {}, [] { return Variant(2); });
      if (clearing) {
        log.clear();
      } else {
        EXPECT_EQ(log.forget(5), 1u);
      }
      EXPECT_EQ(log.forgotten(), 1u) << "only the call before the one in progress";
      return Variant(3);
    });
    ASSERT_EQ(log.calls().size(), 2u);
    EXPECT_EQ(CallLog::describe(log.calls()[0]), "Obj.Outer() -> 3");
  }
  CallLog log;
  log.run("Obj", "Outer", kelvo::com::CallKind::Method, {}, [&] {
    log.run("Obj", "Inner", kelvo::com::CallKind::Method, {}, [] { return Variant(2); });
    return Variant(3);
  });
  ASSERT_EQ(log.calls().size(), 2u);
  EXPECT_EQ(CallLog::describe(log.calls()[0]), "Obj.Outer() -> 3");
  EXPECT_EQ(CallLog::describe(log.calls()[1]), "Obj.Inner() -> 2");
  EXPECT_EQ(log.forget(5), 2u);
  log.run("Obj", "After", kelvo::com::CallKind::Method, {}, [] { return Variant(4); });
  ASSERT_EQ(log.calls().size(), 1u);
  EXPECT_EQ(CallLog::describe(log.calls()[0]), "Obj.After() -> 4");
}

// The listener is told of each call in the context its caller was in: calls
// made while another call is answered belong to that call, calls made one
// after the other by one caller share its context, failed ones included.
TEST(CallLog, TellsEachCallInTheContextItWasMadeIn) {
  CallLog log;
  std::vector<std::pair<std::string, std::uint64_t>> seen;
  log.addListener([&](const CallRecord& call) {
    seen.emplace_back(call.member, kelvo::com::currentCallContext());
  });
  log.failMember("Obj", "Refused");

  const kelvo::com::CallContext caller;
  const std::uint64_t outer = kelvo::com::currentCallContext();
  log.run("Obj", "Outer", kelvo::com::CallKind::Method, {}, [&] {
    log.run("Obj", "Inner", kelvo::com::CallKind::Method, {}, [] { return Variant(); });
    EXPECT_THROW(log.enter("Obj", "Refused", kelvo::com::CallKind::Method, {}), kelvo::com::Error);
    return Variant();
  });
  log.run("Obj", "After", kelvo::com::CallKind::Method, {}, [] { return Variant(); });

  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].first, "Inner");
  EXPECT_EQ(seen[1].first, "Refused");
  EXPECT_EQ(seen[0].second, seen[1].second);
  EXPECT_NE(seen[0].second, outer);
  EXPECT_EQ(seen[2], (std::pair<std::string, std::uint64_t>{"Outer", outer}));
  EXPECT_EQ(seen[3], (std::pair<std::string, std::uint64_t>{"After", outer}));
  EXPECT_EQ(kelvo::com::currentCallContext(), outer);
}

// Clearing the orders by member keeps an order by call number.
TEST(CallLog, ClearingMemberOrdersKeepsTheOrderByNumber) {
  CallLog log;
  log.failMember("Obj", "Any", CallLog::always);
  log.failCallNumber(2);
  log.clearMemberFailures();
  const auto call = [&] {
    return log.run("Obj", "Any", kelvo::com::CallKind::Method, {}, [] { return Variant(); });
  };
  EXPECT_NO_THROW(call());
  EXPECT_THROW(call(), kelvo::com::Error);
  EXPECT_NO_THROW(call());
}

}  // namespace
