/*
 * Passes each stream call with its arguments to call and supplies a fixed default: nothing, 0 or
 * an empty text. No channel state is kept, so by default GetChannel answers 0 even after a
 * SetChannel. The interface members and the dispatch table share the same three handlers, so a
 * default is the same by either path.
 */
#include "tests/support/recorded_stream.h"

#include <array>

namespace kelvo::testing {

using com::CallKind;
using com::Variant;

RecordedStream::RecordedStream(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "Stream") {
  attachLog(&state_->log, name_);
}

Variant RecordedStream::ownNothing(com::Args&) {
  return Variant();
}

// The explicit int32_t makes the answer an I4, the kind the numeric members return.
Variant RecordedStream::ownNumber(com::Args&) {
  return Variant(std::int32_t{0});
}
Variant RecordedStream::ownText(com::Args&) {
  return Variant(std::string());
}

// Shared by the numeric properties, which differ only in the name they pass. The result goes
// through toI4, so an answer that cannot become a number, such as the text "many", fails the call.
std::int32_t RecordedStream::number(std::string_view member) {
  return call(
      member, CallKind::PropertyGet, {}, [this](com::Args& a) { return ownNumber(a); },
      [](const Variant& r) { return r.toI4(); });
}

std::string RecordedStream::text(std::string_view member) {
  return call(
      member, CallKind::PropertyGet, {}, [this](com::Args& a) { return ownText(a); },
      [](const Variant& r) { return r.toText(); });
}

void RecordedStream::UserInteraction() {
  call("UserInteraction", CallKind::Method, {}, [this](com::Args& a) { return ownNothing(a); });
}

void RecordedStream::SetChannel(std::int32_t channel, std::int32_t value, com::Bool16 flag) {
  // The arguments go in by value, so they are entered without '&', and the flag keeps its BOOL
  // kind: SetChannel(7, 9, -1) is entered as I4 7, I4 9, BOOL True.
  std::array<Variant, 3> args{Variant(channel), Variant(value), Variant::boolean(flag)};
  call("SetChannel", CallKind::Method, args, [this](com::Args& a) { return ownNothing(a); });
}

std::int32_t RecordedStream::GetChannel(std::int32_t channel) {
  std::array<Variant, 1> args{Variant(channel)};
  // GetChannel is a method with an argument, so it cannot go through number(), which makes a
  // property read with none.
  return call(
      "GetChannel", CallKind::Method, args, [this](com::Args& a) { return ownNumber(a); },
      [](const Variant& r) { return r.toI4(); });
}

void RecordedStream::ResetChannel(std::int32_t channel) {
  std::array<Variant, 1> args{Variant(channel)};
  call("ResetChannel", CallKind::Method, args, [this](com::Args& a) { return ownNothing(a); });
}

std::int32_t RecordedStream::UsedChannels() {
  return number("UsedChannels");
}
std::int32_t RecordedStream::LastChannel() {
  return number("LastChannel");
}
std::int32_t RecordedStream::Id() {
  return number("Id");
}
std::string RecordedStream::guid() {
  return text("guid");
}
std::int32_t RecordedStream::LastValue() {
  return number("LastValue");
}
std::string RecordedStream::Name() {
  return text("Name");
}

const com::DispatchTable<RecordedStream>& RecordedStream::table() {
  static const com::DispatchTable<RecordedStream> t = [] {
    using T = RecordedStream;
    com::DispatchTable<T> d;
    // The kind and name given here should match those the interface member passes to call, and the
    // numbers its argument count, so that both paths look alike.
    d.method("UserInteraction", byName<T>(0, 0, &T::ownNothing));
    d.method("SetChannel", byName<T>(3, 3, &T::ownNothing));
    d.method("GetChannel", byName<T>(1, 1, &T::ownNumber));
    d.method("ResetChannel", byName<T>(1, 1, &T::ownNothing));
    d.get("UsedChannels", byName<T>(0, 0, &T::ownNumber));
    d.get("LastChannel", byName<T>(0, 0, &T::ownNumber));
    d.get("Id", byName<T>(0, 0, &T::ownNumber));
    d.get("guid", byName<T>(0, 0, &T::ownText));
    d.get("LastValue", byName<T>(0, 0, &T::ownNumber));
    d.get("Name", byName<T>(0, 0, &T::ownText));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
