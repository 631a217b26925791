/*
 * Answers a plug-in's calls on its channel stream. The interface methods pack their arguments into
 * Variants and pass them to self under the member's name, while the handlers registered under the
 * same names in table() do the work. Values live in the shared HostState's output, keyed by the
 * stream's number; the object itself keeps only its name, its number and the last channel and
 * value set.
 */
#include "host/stream_object.h"

#include <array>
#include <cstdio>

#include "host/message_codes.h"

namespace kelvo::host {

using com::CallKind;
using com::Variant;

StreamObject::StreamObject(std::shared_ptr<HostState> state, int number, std::string name)
    : HostObject(std::move(state), "Stream"), number_(number), name_(std::move(name)) {}

// The value is stored before it is announced, so whoever receives the broadcast finds it already
// in the output. With announce true, channel 5 and value 200 are broadcast only if this stream is
// the active one; otherwise they are just stored and remembered.
void StreamObject::set(std::int32_t channel, std::int32_t value, bool announce) {
  state_->output.setStream(number_, channel, value);
  lastChannel_ = channel;
  lastValue_ = value;
  if (announce && state_->output.activeStream() == number_) {
    state_->broadcast(msg::channelSend, channel, value);
  }
}

void StreamObject::UserInteraction() {
  self("UserInteraction", CallKind::Method);
}

// The flag is passed on even when false, so a call made here has three arguments; the two-argument
// form exists only for callers that reach the handler directly.
void StreamObject::SetChannel(std::int32_t channel, std::int32_t value, com::Bool16 flag) {
  std::array<Variant, 3> args{Variant(channel), Variant(value), Variant::boolean(flag)};
  self("SetChannel", CallKind::Method, args);
}

std::int32_t StreamObject::GetChannel(std::int32_t channel) {
  std::array<Variant, 1> args{Variant(channel)};
  return self("GetChannel", CallKind::Method, args).toI4();
}

void StreamObject::ResetChannel(std::int32_t channel) {
  std::array<Variant, 1> args{Variant(channel)};
  self("ResetChannel", CallKind::Method, args);
}

std::int32_t StreamObject::UsedChannels() {
  return self("UsedChannels", CallKind::PropertyGet).toI4();
}
std::int32_t StreamObject::LastChannel() {
  return self("LastChannel", CallKind::PropertyGet).toI4();
}
std::int32_t StreamObject::Id() {
  return self("Id", CallKind::PropertyGet).toI4();
}
std::string StreamObject::guid() {
  return self("guid", CallKind::PropertyGet).toText();
}
std::int32_t StreamObject::LastValue() {
  return self("LastValue", CallKind::PropertyGet).toI4();
}
std::string StreamObject::Name() {
  return self("Name", CallKind::PropertyGet).toText();
}

namespace {

// The stream's identifier: fixed for the host, numbered by the plug-in.
std::string streamGuid(int number) {
  // The identifier takes 38 characters and its terminator one more, so 40 suffice. Number 26 ends
  // it in 00000000001A.
  char text[40];
  std::snprintf(text, sizeof text, "{6B0A57E0-5D1C-4E2B-9F3A-%012X}",
                static_cast<unsigned>(number));
  return text;
}

}  // namespace

// Built on the first call and shared by all streams, so a handler must work on the object it is
// given as s and capture none.
const com::DispatchTable<StreamObject>& StreamObject::table() {
  static const com::DispatchTable<StreamObject> t = [] {
    using T = StreamObject;
    com::DispatchTable<T> d;
    d.method("UserInteraction", [](T& s, com::Args& a) {
      a.expect(0);
      s.state_->output.activate(s.number_);
      return Variant();
    });
    d.method("SetChannel", [](T& s, com::Args& a) {
      a.expect(2, 3);
      s.set(a[0].toI4(), a[1].toI4(), a.optional(2, Variant(false)).toBool());
      return Variant();
    });
    d.method("GetChannel", [](T& s, com::Args& a) {
      a.expect(1);
      // A channel without a value in this stream answers 0, the same as one set to 0.
      return Variant(
          static_cast<std::int32_t>(s.state_->output.stream(s.number_, a[0].toI4()).value_or(0)));
    });
    d.method("ResetChannel", [](T& s, com::Args& a) {
      a.expect(1);
      s.state_->output.resetStream(s.number_, a[0].toI4());
      return Variant();
    });
    d.get("UsedChannels", [](T& s, com::Args& a) {
      a.expect(0);
      return Variant(static_cast<std::int32_t>(s.state_->output.streamChannels(s.number_)));
    });
    // Only set changes the last channel and value: both are 0 before its first call, and
    // ResetChannel leaves them as they were.
    d.get("LastChannel", [](T& s, com::Args& a) {
      a.expect(0);
      return Variant(s.lastChannel_);
    });
    d.get("Id", [](T& s, com::Args& a) {
      a.expect(0);
      return Variant(static_cast<std::int32_t>(s.number_));
    });
    d.get("guid", [](T& s, com::Args& a) {
      a.expect(0);
      return Variant(streamGuid(s.number_));
    });
    d.get("LastValue", [](T& s, com::Args& a) {
      a.expect(0);
      return Variant(s.lastValue_);
    });
    d.get("Name", [](T& s, com::Args& a) {
      a.expect(0);
      return Variant(s.name_);
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo::host
