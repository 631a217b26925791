#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/com/call_context.h"
#include "platform/com/export.h"
#include "platform/com/variant.h"

namespace kelvo::com {

enum class CallKind : std::uint8_t;

// One argument as it was passed: its kind (of the referenced value, for a
// by-reference argument), its value and whether it came by reference. The
// value is kept as it was when the call was entered, not as text: its text
// form is made only when value() asks for it. Objects are kept by kind alone
// (the record holds no reference) and arrays by their number of items.
class KELVO_COM_API ArgRecord {
 public:
  explicit ArgRecord(const Variant& arg);
  // A record given by the text form of its value.
  ArgRecord(Variant::Kind kind, std::string text, bool byRef = false);

  Variant::Kind kind;
  bool byRef = false;
  // "5", "an", "3 items"; empty for objects and the kinds without a value.
  std::string value() const;

  bool operator==(const ArgRecord& o) const {
    return kind == o.kind && byRef == o.byRef && value() == o.value();
  }

 private:
  Variant value_;
  bool givenAsText_ = false;
};

// The result of a call that returned, kept as it came, its text form made
// when text() asks for it: empty for no result, the kind's name for objects,
// arrays and the not-supplied kind.
class KELVO_COM_API ResultRecord {
 public:
  ResultRecord() noexcept = default;
  explicit ResultRecord(const Variant& result);
  std::string text() const;

 private:
  Variant::Kind kind_ = Variant::Kind::Empty;
  Variant value_;
};

struct CallRecord {
  enum class Outcome : std::uint8_t { Pending, Returned, Failed };

  std::string object;
  std::string member;
  CallKind kind;
  std::vector<ArgRecord> args;
  Outcome outcome = Outcome::Pending;
  ResultRecord result;  // when it returned
  std::string error;    // the error's description, when it failed
};

// The record of calls across an interface, and the orders to fail some of
// them. Both the tests' recording host and the reference host's call log
// enter every call through here.
class KELVO_COM_API CallLog {
 public:
  // A call in progress: say how it ended.
  class KELVO_COM_API Entry {
   public:
    // `index` counts every call ever entered in the log, forgotten ones too.
    Entry(CallLog* log, std::size_t index) noexcept : log_(log), index_(index) {}
    void succeeded(const Variant& result);
    void failed(const Error& error);

   private:
    CallLog* log_;
    std::size_t index_;
  };

  static constexpr int always = -1;

  // Enters the call, runs `body` (which answers the call's result) and
  // records how it ended. A foreign exception from `body` comes back as a
  // com::Error with its text, so no entry is left pending and every failure
  // crosses the interface as the one error type. The body runs in a call
  // context of its own, so the calls it makes are told from its caller's.
  template <class Body>
  Variant run(std::string_view object, std::string_view member, CallKind kind,
              std::span<const Variant> args, Body&& body) {
    Entry entry = enter(object, member, kind, args);
    Variant result;
    try {
      const CallContext context;
      result = body();
    } catch (const Error& e) {
      entry.failed(e);
      throw;
    } catch (const std::exception& e) {
      const Error error(codes::fail, std::string("unexpected failure: ") + e.what());
      entry.failed(error);
      throw error;
    } catch (...) {
      const Error error(codes::fail, "unexpected failure of an unknown kind");
      entry.failed(error);
      throw error;
    }
    entry.succeeded(result);
    return result;
  }

  // A call entered from another thread than the one that armed the watch:
  // the watch is told of it and the call fails before it touches the log.
  using StrayCall = std::function<void(std::string_view object, std::string_view member)>;
  // Arms the watch for the calling thread (a validator's: a host answers
  // calls on its own thread only); an empty one disarms it. Costs a call
  // nothing while disarmed but one test of a pointer.
  void watchThread(StrayCall stray);

  // Records the call; then, when a failure order matches it, records it as
  // failed and throws that order's error (a host error, unless given).
  Entry enter(std::string_view object, std::string_view member, CallKind kind,
              std::span<const Variant> args);

  // The next `count` calls of object.member (every one for `always`) fail.
  void failMember(std::string_view object, std::string_view member, int count = 1,
                  std::optional<Error> error = std::nullopt);
  // The call with this 1-based number, counted over all calls ever entered, fails.
  void failCallNumber(std::size_t number, std::optional<Error> error = std::nullopt);
  // Clears the orders by member only; those by call number stay.
  void clearMemberFailures() noexcept;

  // The calls entered and not yet forgotten, oldest first.
  std::span<const CallRecord> calls() const noexcept { return {calls_.data(), live_}; }
  // How many calls were forgotten: calls()[i] is the call entered as number
  // forgotten() + i (from 0).
  std::size_t forgotten() const noexcept { return forgotten_; }
  // Forgets the oldest `count` calls, but none from the first call still in
  // progress on; answers how many it forgot. Calls in progress end where
  // they were entered, whatever is forgotten before them.
  std::size_t forget(std::size_t count) noexcept;
  // Forgets every call but those from the first still in progress on.
  void clear() noexcept;
  // Forgets the newest `count` calls, but none from the last call still in
  // progress back; answers how many it forgot. The calls entered next take
  // their numbers, so calls()[i] then is the call entered as number
  // forgotten() + i only up to the first of them.
  std::size_t forgetNewest(std::size_t count) noexcept;

  // Listeners are told of every call when it has ended, in the order they
  // end, each listener in the order it was added, in the call context the
  // call was made in (currentCallContext()). A listener added while a call
  // is told is not told of it, one removed meanwhile no more. addListener
  // answers the number that removes it again.
  using Listener = std::function<void(const CallRecord&)>;
  std::size_t addListener(Listener listener);
  void removeListener(std::size_t id) noexcept;

  // "Object.Member(I2 5, &I4 3, STR \"an\", OBJ)": the call without its outcome.
  static std::string signature(const CallRecord& call);
  // What stands between the signature's parentheses: "I2 5, &I4 3".
  static std::string arguments(std::span<const ArgRecord> args);
  // The signature with " -> result" or " !! error" once the call has ended.
  static std::string describe(const CallRecord& call);
  // The signatures of every call entered, in order.
  std::vector<std::string> signatures() const;

 private:
  struct Order {
    std::string object;
    std::string member;
    int count;           // calls still to fail, or `always`
    std::size_t number;  // for an order by call number, else 0
    Error error;
  };

  // The record of the call with this index (counted as Entry counts).
  CallRecord& record(std::size_t index);

  // The first live_ records are the calls not yet forgotten; those after
  // them are records of forgotten calls, kept with the storage of their
  // texts and arguments for the calls to come, so that entering a call
  // allocates nothing once the log has been trimmed.
  std::vector<CallRecord> calls_;
  std::size_t live_ = 0;
  std::size_t forgotten_ = 0;  // calls entered before calls_.front()
  std::vector<Order> orders_;
  std::size_t entered_ = 0;
  void tell(const CallRecord& call);
  // Drops the listeners removed while calls were told.
  void dropRemovedListeners() noexcept;

  // In the order they were added. A listener removed while calls are told
  // keeps its place and its function, with id 0, until the outermost call
  // told has returned, so that the one running lives until it returns and
  // the places of the others stay.
  struct ListenerSlot {
    std::size_t id;
    std::unique_ptr<const Listener> listener;
  };
  std::vector<ListenerSlot> listeners_;
  struct ThreadWatch {
    std::thread::id owner;
    StrayCall stray;
  };
  std::unique_ptr<const ThreadWatch> threadWatch_;
  std::size_t lastListener_ = 0;
  int telling_ = 0;
  bool removedWhileTelling_ = false;
};

}  // namespace kelvo::com
