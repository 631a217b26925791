/*
 * Answers questions about one device from the object's own copy of its rig entry, its position and
 * its selected flag; only channel values come from the shared host state. Typed getters go through
 * self by name to the table, whose entries read the fields. The two members that answer records
 * build them with channelInfo and special, which the table entries use as well, so both routes
 * give the same data. Callers count channels from 1 within the device, and the start address turns
 * that into an absolute channel.
 */
#include "host/device_object.h"

#include <array>

namespace kelvo::host {

using com::CallKind;
using com::Variant;

DeviceObject::DeviceObject(std::shared_ptr<HostState> state, RigDevice device, int number)
    : HostObject(std::move(state), "HostDevice"), device_(std::move(device)), number_(number) {}

const RigChannel& DeviceObject::channel(std::int32_t n) const {
  // The check comes before the cast to an unsigned index, where n = 0 would become a huge number.
  // A device without channels refuses every n.
  if (n < 1 || n > device_.channelCount()) {
    throw com::Error(com::codes::hostError, "channel " + std::to_string(n) + " of device \"" +
                                                device_.name + "\" is outside 1.." +
                                                std::to_string(device_.channelCount()));
  }
  // The reference points into device_, so it must not be kept longer than this object.
  return device_.channels[static_cast<std::size_t>(n - 1)];
}

ChannelInfo DeviceObject::channelInfo(std::int32_t n) const {
  const RigChannel& c = channel(n);
  ChannelInfo info;
  // The first channel sits on the start address itself, hence the - 1: with start 101, channel 3
  // is absolute channel 103.
  info.Number = device_.start + n - 1;
  info.MinVal = static_cast<std::uint8_t>(c.min);
  info.MaxVal = static_cast<std::uint8_t>(c.max);
  info.ChannelName = c.name;
  // COM's true is -1, with all bits set, not 1.
  info.NoFade = c.noFade ? -1 : 0;
  info.Action = c.action;
  return info;
}

SpecialChannelInfo DeviceObject::special() const {
  SpecialChannelInfo s;
  // The lists hold variants so that specialFields can pass them on as arrays; a device without
  // dimmers, gobos or colors leaves the matching list empty.
  for (int channel : device_.dimmerChannels())
    s.Dimmer.emplace_back(static_cast<std::int32_t>(channel));
  for (const std::string& gobo : device_.gobos) s.Gobo.emplace_back(gobo);
  for (const std::string& color : device_.colors) s.Color.emplace_back(color);
  s.Pan = device_.channelWithAction("Pan");
  s.PanFine = device_.channelWithAction("PanFine");
  s.Tilt = device_.channelWithAction("Tilt");
  s.TiltFine = device_.channelWithAction("TiltFine");
  return s;
}

// Channel and SpecialChannels answer records, which a tagged value cannot
// carry: through the interface they are entered in the log like any call
// and then built here; by name they answer their fields as an array.
ChannelInfo DeviceObject::Channel(const Variant& number) {
  std::array<Variant, 1> args{number};
  // The answer is dropped, but the table entry does the same range check, so a wrong channel
  // number already fails in this call.
  self("Channel", CallKind::PropertyGet, args);
  return channelInfo(number.toI4());
}

SpecialChannelInfo DeviceObject::SpecialChannels() {
  self("SpecialChannels", CallKind::PropertyGet);
  return special();
}

std::int32_t DeviceObject::ChannelValue(std::int32_t number) {
  std::array<Variant, 1> args{Variant(number)};
  return self("ChannelValue", CallKind::PropertyGet, args).toI4();
}

// Common path of the properties without arguments. The name must match an entry in the table, and
// each caller converts the variant to the type its interface method declares.
Variant DeviceObject::property(std::string_view name) {
  return self(name, CallKind::PropertyGet);
}

std::int32_t DeviceObject::ChannelCount() {
  return property("ChannelCount").toI4();
}
std::string DeviceObject::Comment() {
  return property("Comment").toText();
}
std::int32_t DeviceObject::CurrentScene() {
  return property("CurrentScene").toI4();
}
std::string DeviceObject::DeviceType() {
  return property("DeviceType").toText();
}
std::string DeviceObject::DDF() {
  return property("DDF").toText();
}
std::string DeviceObject::Id() {
  return property("Id").toText();
}
// The flags are read with toBoolRaw because the interface hands out the 16-bit form, not a C++
// bool.
com::Bool16 DeviceObject::InvertedPan() {
  return property("InvertedPan").toBoolRaw();
}
com::Bool16 DeviceObject::InvertedTilt() {
  return property("InvertedTilt").toBoolRaw();
}
std::string DeviceObject::Name() {
  return property("Name").toText();
}
std::int32_t DeviceObject::Number() {
  return property("Number").toI4();
}
com::Bool16 DeviceObject::Patched() {
  return property("Patched").toBoolRaw();
}
com::Bool16 DeviceObject::Selected() {
  return property("Selected").toBoolRaw();
}
std::int32_t DeviceObject::StartAddress() {
  return property("StartAddress").toI4();
}

namespace {

// Callers by name get no field names, only positions, so the order here is part of the contract: a
// new field belongs at the end.
Variant channelFields(const ChannelInfo& c) {
  return Variant(std::vector<Variant>{Variant(c.Number), Variant(c.MinVal), Variant(c.MaxVal),
                                      Variant(c.ChannelName), Variant::boolean(c.NoFade),
                                      Variant(c.Action)});
}

// The first three elements are arrays themselves, the last four single channel numbers. As in
// channelFields, callers depend on the order.
Variant specialFields(const SpecialChannelInfo& s) {
  return Variant(std::vector<Variant>{Variant(s.Dimmer), Variant(s.Gobo), Variant(s.Color),
                                      Variant(s.Pan), Variant(s.PanFine), Variant(s.Tilt),
                                      Variant(s.TiltFine)});
}

}  // namespace

const com::DispatchTable<DeviceObject>& DeviceObject::table() {
  // One table serves all devices, since the entries get the object as an argument. Each entry
  // checks the number of arguments before it does anything else.
  static const com::DispatchTable<DeviceObject> t = [] {
    using T = DeviceObject;
    com::DispatchTable<T> d;
    d.get("Channel", [](T& o, com::Args& a) {
      a.expect(1);
      return channelFields(o.channelInfo(a[0].toI4()));
    });
    d.get("ChannelCount", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(static_cast<std::int32_t>(o.device_.channelCount()));
    });
    d.get("ChannelValue", [](T& o, com::Args& a) {
      a.expect(1);
      const std::int32_t n = a[0].toI4();
      // Called only for its range check. Without it, a number past the device's last channel would
      // read the output of whatever lies behind it.
      o.channel(n);
      // The output is addressed by absolute channel, with the same sum as in channelInfo: start
      // 101 and n = 3 read channel 103.
      return Variant(static_cast<std::int32_t>(o.state_->output.value(o.device_.start + n - 1)));
    });
    d.get("Comment", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(o.device_.comment);
    });
    d.get("CurrentScene", [](T&, com::Args& a) {
      a.expect(0);
      return Variant(std::int32_t{0});
    });
    d.get("DeviceType", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(o.device_.type);
    });
    d.get("DDF", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(o.device_.ddf);
    });
    d.get("Id", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(o.device_.id);
    });
    d.get("InvertedPan", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(o.device_.invertedPan);
    });
    d.get("InvertedTilt", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(o.device_.invertedTilt);
    });
    d.get("Name", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(o.device_.name);
    });
    d.get("Number", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(static_cast<std::int32_t>(o.number_));
    });
    d.get("Patched", [](T&, com::Args& a) {
      a.expect(0);
      // The object records no unpatched state, so the answer is fixed.
      return Variant(true);
    });
    d.get("Selected", [](T& o, com::Args& a) {
      a.expect(0);
      // Not part of the rig copy: it starts as false and follows setSelected, so it can change
      // during the object's life.
      return Variant(o.selected_);
    });
    d.get("SpecialChannels", [](T& o, com::Args& a) {
      a.expect(0);
      return specialFields(o.special());
    });
    d.get("StartAddress", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(static_cast<std::int32_t>(o.device_.start));
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo::host
