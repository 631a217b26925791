/*
 * Records calls and makes chosen ones fail on order. enter writes a pending record and returns an
 * Entry, through which the outcome is reported later; that report completes the record and goes to
 * the listeners. The first live_ elements of calls_ are the current records, oldest first, and the
 * rest are spares for reuse. forgotten_ counts the records dropped from the front, so that an
 * Entry's index still leads to its record after older ones are gone.
 */
#include "platform/com/call_log.h"

#include <algorithm>
#include <stdexcept>

#include "platform/com/dispatch.h"

namespace kelvo::com {

// An object leaves only its kind here, so the log holds no reference to it. An array is reduced to
// its number of items, which value shows as, say, "3 items".
ArgRecord::ArgRecord(const Variant& arg) : kind(arg.deref().kind()), byRef(arg.isByRef()) {
  const Variant& v = arg.deref();
  switch (kind) {
    case Variant::Kind::Object:
    case Variant::Kind::Empty:
    case Variant::Kind::Missing:
    case Variant::Kind::Null:
      break;
    case Variant::Kind::Array:
      value_ = static_cast<std::int32_t>(v.items().size());
      break;
    default:
      value_ = v;
      break;
  }
}

// Text given here is shown as it stands, whatever the kind.
ArgRecord::ArgRecord(Variant::Kind kind, std::string text, bool byRef)
    : kind(kind), byRef(byRef), value_(std::move(text)), givenAsText_(true) {}

std::string ArgRecord::value() const {
  if (givenAsText_) return value_.toText();
  switch (kind) {
    case Variant::Kind::Object:
    case Variant::Kind::Empty:
    case Variant::Kind::Missing:
    case Variant::Kind::Null:
      return {};
    case Variant::Kind::Array:
      return value_.toText() + " items";
    default:
      return value_.toText();
  }
}

ResultRecord::ResultRecord(const Variant& result) : kind_(result.deref().kind()) {
  switch (kind_) {
    case Variant::Kind::Empty:
    case Variant::Kind::Object:
    case Variant::Kind::Array:
    case Variant::Kind::Missing:
      break;
    default:
      value_ = result.deref();
      break;
  }
}

std::string ResultRecord::text() const {
  // Kinds without a text form are shown by their kind's name.
  switch (kind_) {
    case Variant::Kind::Empty:
      return {};
    case Variant::Kind::Object:
    case Variant::Kind::Array:
    case Variant::Kind::Missing:
      return std::string(Variant::kindName(kind_));
    default:
      return value_.toText();
  }
}

// The calling thread becomes the owner; an empty function ends the watch.
void CallLog::watchThread(StrayCall stray) {
  threadWatch_ = stray ? std::make_unique<const ThreadWatch>(
                             ThreadWatch{std::this_thread::get_id(), std::move(stray)})
                       : nullptr;
}

CallLog::Entry CallLog::enter(std::string_view object, std::string_view member, CallKind kind,
                              std::span<const Variant> args) {
  // Tested before anything is written, so a stray call gets no record and no number.
  if (threadWatch_ && std::this_thread::get_id() != threadWatch_->owner) [[unlikely]] {
    threadWatch_->stray(object, member);
    throw Error(codes::fail, std::string(object) + "." + std::string(member) +
                                 " was called from a thread other than the host's");
  }
  if (live_ == calls_.size()) {
    calls_.push_back(CallRecord{std::string(object), std::string(member), kind, {}, {}, {}, {}});
  } else {
    // A forgotten call's record, reused with the storage it has.
    CallRecord& spare = calls_[live_];
    spare.object.assign(object);
    spare.member.assign(member);
    spare.kind = kind;
    spare.args.clear();
    spare.outcome = CallRecord::Outcome::Pending;
    spare.result = ResultRecord();
    spare.error.clear();
  }
  CallRecord& call = calls_[live_++];
  call.args.reserve(args.size());
  for (const Variant& a : args) call.args.emplace_back(a);
  // The index counts forgotten records too: with forgotten_ 3 and live_ now 2 it is 4, and record
  // turns it back into calls_[1]. The call number is separate and is not lowered by forgetting.
  const std::size_t index = forgotten_ + live_ - 1;
  const std::size_t number = ++entered_;
  Entry entry(this, index);

  // The first matching order decides. An order by member with count 2 fails two calls and is then
  // erased, one with `always` stays, and one by number goes at its match.
  for (auto it = orders_.begin(); it != orders_.end(); ++it) {
    const bool matches = it->number != 0 ? it->number == number
                                         : equalsIgnoreCase(it->object, object) &&
                                               equalsIgnoreCase(it->member, member);
    if (!matches) continue;
    Error error = it->error;
    if (it->number != 0 || (it->count != always && --it->count == 0)) orders_.erase(it);
    // The throw leaves the caller without an Entry, so the failure is recorded and told here.
    entry.failed(error);
    throw error;
  }
  return entry;
}

CallRecord& CallLog::record(std::size_t index) {
  // The first test keeps the unsigned subtraction from wrapping.
  if (index < forgotten_ || index - forgotten_ >= live_) {
    throw std::out_of_range("the call was forgotten from the log");
  }
  return calls_[index - forgotten_];
}

void CallLog::Entry::succeeded(const Variant& result) {
  CallRecord& call = log_->record(index_);
  call.outcome = CallRecord::Outcome::Returned;
  call.result = ResultRecord(result);
  log_->tell(call);
}

void CallLog::Entry::failed(const Error& error) {
  CallRecord& call = log_->record(index_);
  call.outcome = CallRecord::Outcome::Failed;
  call.error = error.description();
  log_->tell(call);
}

std::size_t CallLog::addListener(Listener listener) {
  listeners_.push_back({++lastListener_, std::make_unique<const Listener>(std::move(listener))});
  return lastListener_;
}

// While listeners are being told, a slot is only marked with id 0: erasing it would shift the
// positions tell is walking and could destroy the function now running.
void CallLog::removeListener(std::size_t id) noexcept {
  if (telling_ == 0) {
    std::erase_if(listeners_, [id](const ListenerSlot& l) { return l.id == id; });
    return;
  }
  for (ListenerSlot& l : listeners_) {
    if (l.id == id) {
      l.id = 0;
      removedWhileTelling_ = true;
    }
  }
}

void CallLog::dropRemovedListeners() noexcept {
  std::erase_if(listeners_, [](const ListenerSlot& l) { return l.id == 0; });
  removedWhileTelling_ = false;
}

void CallLog::tell(const CallRecord& call) {
  // Those added while the call is told come after the first `count` and
  // are not told of it; those removed meanwhile have id 0. A listener may
  // add listeners, so the slot is looked up afresh each time.
  const std::size_t count = listeners_.size();
  // Counts nested tellings, since a listener may cause another call to be told. The outermost one
  // erases the marked slots, also when a listener throws.
  struct Telling {
    CallLog& log;
    explicit Telling(CallLog& l) noexcept : log(l) { ++log.telling_; }
    ~Telling() {
      if (--log.telling_ == 0 && log.removedWhileTelling_) log.dropRemovedListeners();
    }
    Telling(const Telling&) = delete;
    Telling& operator=(const Telling&) = delete;
  } telling(*this);
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners_[i].id == 0) continue;
    // The function is held by pointer, so it stays in place when a listener adds another and the
    // slots move.
    const Listener& listener = *listeners_[i].listener;
    listener(call);
  }
}

void CallLog::failMember(std::string_view object, std::string_view member, int count,
                         std::optional<Error> error) {
  orders_.push_back(Order{
      std::string(object), std::string(member), count, 0,
      error.value_or(Error(codes::hostError,
                           "Host error in " + std::string(object) + "." + std::string(member)))});
}

// Number 0 marks an order by member; any other number is compared with the count of calls entered,
// forgotten ones included.
void CallLog::failCallNumber(std::size_t number, std::optional<Error> error) {
  orders_.push_back(Order{
      {},
      {},
      1,
      number,
      error.value_or(Error(codes::hostError, "Host error in call " + std::to_string(number)))});
}

// Stops at the oldest pending call, whose Entry still needs its record. With four live records,
// the third pending, forget(4) drops two; the pending one moves from position 2 to 0 while
// forgotten_ grows by 2, so its index stays valid.
std::size_t CallLog::forget(std::size_t count) noexcept {
  const auto live = calls_.begin() + static_cast<std::ptrdiff_t>(live_);
  const auto pending = std::find_if(calls_.begin(), live, [](const CallRecord& c) {
    return c.outcome == CallRecord::Outcome::Pending;
  });
  const auto n = std::min(count, static_cast<std::size_t>(pending - calls_.begin()));
  // The forgotten records move behind the live ones, as spares.
  std::rotate(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(n), live);
  live_ -= n;
  forgotten_ += n;
  return n;
}

// A pending call and those entered after it remain.
void CallLog::clear() noexcept {
  forget(live_);
}

// Counts back from the newest and stops at a pending call. forgotten_ stays unchanged, so the next
// call entered takes over a dropped index.
std::size_t CallLog::forgetNewest(std::size_t count) noexcept {
  std::size_t n = 0;
  while (n < count && n < live_ && calls_[live_ - 1 - n].outcome != CallRecord::Outcome::Pending) {
    ++n;
  }
  // The records stay where they are, as spares.
  live_ -= n;
  return n;
}

void CallLog::clearMemberFailures() noexcept {
  std::erase_if(orders_, [](const Order& o) { return o.number == 0; });
}

std::vector<std::string> CallLog::signatures() const {
  std::vector<std::string> out;
  out.reserve(live_);
  for (const CallRecord& c : calls()) out.push_back(signature(c));
  return out;
}

std::string CallLog::signature(const CallRecord& call) {
  return call.object + "." + call.member + "(" + arguments(call.args) + ")";
}

std::string CallLog::arguments(std::span<const ArgRecord> args) {
  std::string text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ArgRecord& a = args[i];
    if (i) text += ", ";
    if (a.byRef) text += '&';
    text += Variant::kindName(a.kind);
    const std::string value = a.value();
    // Strings are quoted even when empty; other kinds without a value show their name alone.
    if (a.kind == Variant::Kind::Str) {
      text += " \"" + value + "\"";
    } else if (!value.empty()) {
      text += " " + value;
    }
  }
  return text;
}

// A pending call, or one whose result has no text, is shown by its signature alone.
std::string CallLog::describe(const CallRecord& call) {
  std::string text = signature(call);
  const std::string result =
      call.outcome == CallRecord::Outcome::Returned ? call.result.text() : std::string();
  if (!result.empty()) {
    text += " -> " + result;
  } else if (call.outcome == CallRecord::Outcome::Failed) {
    text += " !! " + call.error;
  }
  return text;
}

}  // namespace kelvo::com
