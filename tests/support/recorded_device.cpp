#include "tests/support/recorded_device.h"

#include <array>

namespace kelvo::testing {

using com::CallKind;
using com::Variant;

RecordedDevice::RecordedDevice(std::shared_ptr<HostState> state, DeviceData data)
    : HostObject(std::move(state), "HostDevice"), data_(std::move(data)) {
  attachLog(&state_->log, name_);
}

Variant RecordedDevice::ownNothing(com::Args&) {
  return Variant();
}
Variant RecordedDevice::ownZero(com::Args&) {
  return Variant(std::int32_t{0});
}
Variant RecordedDevice::ownFalse(com::Args&) {
  return Variant(false);
}
Variant RecordedDevice::ownEmptyText(com::Args&) {
  return Variant(std::string());
}
Variant RecordedDevice::ownChannelCount(com::Args&) {
  return Variant(data_.channelCount);
}
Variant RecordedDevice::ownDDF(com::Args&) {
  return Variant(data_.ddf);
}
Variant RecordedDevice::ownId(com::Args&) {
  return Variant(data_.id);
}
Variant RecordedDevice::ownInvertedPan(com::Args&) {
  return Variant::boolean(data_.invertedPan);
}
Variant RecordedDevice::ownInvertedTilt(com::Args&) {
  return Variant::boolean(data_.invertedTilt);
}
Variant RecordedDevice::ownName(com::Args&) {
  return Variant(data_.name);
}
Variant RecordedDevice::ownStartAddress(com::Args&) {
  return Variant(data_.startAddress);
}

std::int32_t RecordedDevice::number(std::string_view member,
                                    Variant (RecordedDevice::*own)(com::Args&)) {
  return call(
      member, CallKind::PropertyGet, {}, [this, own](com::Args& a) { return (this->*own)(a); },
      [](const Variant& r) { return r.toI4(); });
}

com::Bool16 RecordedDevice::flag(std::string_view member,
                                 Variant (RecordedDevice::*own)(com::Args&)) {
  return call(
      member, CallKind::PropertyGet, {}, [this, own](com::Args& a) { return (this->*own)(a); },
      [](const Variant& r) { return com::Bool16::fromRaw(r.toI2()); });
}

std::string RecordedDevice::text(std::string_view member,
                                 Variant (RecordedDevice::*own)(com::Args&)) {
  return call(
      member, CallKind::PropertyGet, {}, [this, own](com::Args& a) { return (this->*own)(a); },
      [](const Variant& r) { return r.toText(); });
}

ChannelInfo RecordedDevice::Channel(const Variant& number) {
  std::array<Variant, 1> args{number};
  return call(
      "Channel", CallKind::PropertyGet, args, [this](com::Args& a) { return ownNothing(a); },
      [&](const Variant&) {
        const std::int32_t n = number.toI4();
        if (n < 1 || static_cast<std::size_t>(n) > data_.channels.size()) {
          return ChannelInfo{};
        }
        return data_.channels[static_cast<std::size_t>(n - 1)];
      });
}

std::int32_t RecordedDevice::ChannelCount() {
  return number("ChannelCount", &RecordedDevice::ownChannelCount);
}

std::int32_t RecordedDevice::ChannelValue(std::int32_t channel) {
  std::array<Variant, 1> args{Variant(channel)};
  return call(
      "ChannelValue", CallKind::PropertyGet, args, [this](com::Args& a) { return ownZero(a); },
      [](const Variant& r) { return r.toI4(); });
}

std::string RecordedDevice::Comment() {
  return text("Comment", &RecordedDevice::ownEmptyText);
}
std::int32_t RecordedDevice::CurrentScene() {
  return number("CurrentScene", &RecordedDevice::ownZero);
}
std::string RecordedDevice::DeviceType() {
  return text("DeviceType", &RecordedDevice::ownEmptyText);
}
std::string RecordedDevice::DDF() {
  return text("DDF", &RecordedDevice::ownDDF);
}
std::string RecordedDevice::Id() {
  return text("Id", &RecordedDevice::ownId);
}
com::Bool16 RecordedDevice::InvertedPan() {
  return flag("InvertedPan", &RecordedDevice::ownInvertedPan);
}
com::Bool16 RecordedDevice::InvertedTilt() {
  return flag("InvertedTilt", &RecordedDevice::ownInvertedTilt);
}
std::string RecordedDevice::Name() {
  return text("Name", &RecordedDevice::ownName);
}
std::int32_t RecordedDevice::Number() {
  return number("Number", &RecordedDevice::ownZero);
}
com::Bool16 RecordedDevice::Patched() {
  return flag("Patched", &RecordedDevice::ownFalse);
}
com::Bool16 RecordedDevice::Selected() {
  return flag("Selected", &RecordedDevice::ownFalse);
}

SpecialChannelInfo RecordedDevice::SpecialChannels() {
  return call(
      "SpecialChannels", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownNothing(a); },
      [this](const Variant&) { return data_.special; });
}

std::int32_t RecordedDevice::StartAddress() {
  return number("StartAddress", &RecordedDevice::ownStartAddress);
}

const com::DispatchTable<RecordedDevice>& RecordedDevice::table() {
  static const com::DispatchTable<RecordedDevice> t = [] {
    using T = RecordedDevice;
    com::DispatchTable<T> d;
    d.get("ChannelCount", byName<T>(0, 0, &T::ownChannelCount));
    d.get("ChannelValue", byName<T>(1, 1, &T::ownZero));
    d.get("Comment", byName<T>(0, 0, &T::ownEmptyText));
    d.get("CurrentScene", byName<T>(0, 0, &T::ownZero));
    d.get("DeviceType", byName<T>(0, 0, &T::ownEmptyText));
    d.get("DDF", byName<T>(0, 0, &T::ownDDF));
    d.get("Id", byName<T>(0, 0, &T::ownId));
    d.get("InvertedPan", byName<T>(0, 0, &T::ownInvertedPan));
    d.get("InvertedTilt", byName<T>(0, 0, &T::ownInvertedTilt));
    d.get("Name", byName<T>(0, 0, &T::ownName));
    d.get("Number", byName<T>(0, 0, &T::ownZero));
    d.get("Patched", byName<T>(0, 0, &T::ownFalse));
    d.get("Selected", byName<T>(0, 0, &T::ownFalse));
    d.get("StartAddress", byName<T>(0, 0, &T::ownStartAddress));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
