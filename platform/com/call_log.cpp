#include "platform/com/call_log.h"

#include <algorithm>

#include "platform/com/dispatch.h"

namespace com {

ArgRecord CallLog::recordOf(const Variant& arg) {
  const Variant& v = arg.deref();
  ArgRecord r{v.kind(), {}, arg.isByRef()};
  switch (v.kind()) {
    case Variant::Kind::Object:
    case Variant::Kind::Empty:
    case Variant::Kind::Missing:
    case Variant::Kind::Null:
      break;
    case Variant::Kind::Array:
      r.value = std::to_string(v.items().size()) + " items";
      break;
    default:
      r.value = v.toText();
      break;
  }
  return r;
}

CallLog::Entry CallLog::enter(std::string_view object, std::string_view member, CallKind kind,
                              std::span<const Variant> args) {
  CallRecord call{std::string(object), std::string(member), kind, {}, {}, {}, {}};
  call.args.reserve(args.size());
  for (const Variant& a : args) call.args.push_back(recordOf(a));
  calls_.push_back(std::move(call));
  const std::size_t index = forgotten_ + calls_.size() - 1;
  const std::size_t number = ++entered_;
  Entry entry(this, index);

  for (auto it = orders_.begin(); it != orders_.end(); ++it) {
    const bool matches = it->number != 0 ? it->number == number
                                         : equalsIgnoreCase(it->object, object) &&
                                               equalsIgnoreCase(it->member, member);
    if (!matches) continue;
    Error error = it->error;
    if (it->number != 0 || (it->count != always && --it->count == 0)) orders_.erase(it);
    entry.failed(error);
    throw error;
  }
  return entry;
}

void CallLog::Entry::succeeded(const Variant& result) {
  CallRecord& call = log_->calls_.at(index_ - log_->forgotten_);
  call.outcome = CallRecord::Outcome::Returned;
  // Kinds without a text form are entered by their kind's name.
  const Variant& v = result.deref();
  switch (v.kind()) {
    case Variant::Kind::Empty:
      break;
    case Variant::Kind::Object:
    case Variant::Kind::Array:
    case Variant::Kind::Missing:
      call.result = Variant::kindName(v.kind());
      break;
    default:
      call.result = v.toText();
      break;
  }
  log_->tell(call);
}

void CallLog::Entry::failed(const Error& error) {
  CallRecord& call = log_->calls_.at(index_ - log_->forgotten_);
  call.outcome = CallRecord::Outcome::Failed;
  call.error = error.description();
  log_->tell(call);
}

std::size_t CallLog::addListener(Listener listener) {
  listeners_.emplace_back(++lastListener_, std::move(listener));
  return lastListener_;
}

void CallLog::removeListener(std::size_t id) noexcept {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void CallLog::tell(const CallRecord& call) const {
  // A listener may add or remove listeners: tell those there were when the call ended.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(call);
}

void CallLog::failMember(std::string_view object, std::string_view member, int count,
                         std::optional<Error> error) {
  orders_.push_back(Order{
      std::string(object), std::string(member), count, 0,
      error.value_or(Error(codes::hostError,
                           "Host error in " + std::string(object) + "." + std::string(member)))});
}

void CallLog::failCallNumber(std::size_t number, std::optional<Error> error) {
  orders_.push_back(Order{
      {},
      {},
      1,
      number,
      error.value_or(Error(codes::hostError, "Host error in call " + std::to_string(number)))});
}

std::size_t CallLog::forget(std::size_t count) noexcept {
  const auto pending = std::find_if(calls_.begin(), calls_.end(), [](const CallRecord& c) {
    return c.outcome == CallRecord::Outcome::Pending;
  });
  const auto n = std::min(count, static_cast<std::size_t>(pending - calls_.begin()));
  calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(n));
  forgotten_ += n;
  return n;
}

void CallLog::clearMemberFailures() noexcept {
  std::erase_if(orders_, [](const Order& o) { return o.number == 0; });
}

std::vector<std::string> CallLog::signatures() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const CallRecord& c : calls_) out.push_back(signature(c));
  return out;
}

std::string CallLog::signature(const CallRecord& call) {
  std::string text = call.object + "." + call.member + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const ArgRecord& a = call.args[i];
    if (i) text += ", ";
    if (a.byRef) text += '&';
    text += Variant::kindName(a.kind);
    if (a.kind == Variant::Kind::Str) {
      text += " \"" + a.value + "\"";
    } else if (!a.value.empty()) {
      text += " " + a.value;
    }
  }
  text += ")";
  return text;
}

std::string CallLog::describe(const CallRecord& call) {
  std::string text = signature(call);
  if (call.outcome == CallRecord::Outcome::Returned && !call.result.empty()) {
    text += " -> " + call.result;
  } else if (call.outcome == CallRecord::Outcome::Failed) {
    text += " !! " + call.error;
  }
  return text;
}

}  // namespace com
