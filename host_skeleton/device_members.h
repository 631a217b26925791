/*
 * Carries HostDevice in both directions: bind enters the behaviour's functions in a table by name,
 * and Face turns each C++ member into a call under the same name. That call runs through HostCore,
 * which logs it, gets the answer and converts it to the member's C++ type. The Convert
 * specialisations let the two record-valued members take this same path. Face finds its members by
 * looking the name up in the table, so a name must be spelled alike in both places.
 */
#pragma once

// HostDevice by name and through its interface, for both hosts. By name the
// two records answer their fields as an array, in the order of the struct.

#include <vector>

#include "core/host_api/devices.h"
#include "host_skeleton/host_object.h"

namespace kelvo::com {

// The array positions written by `to` are the indexes read by `from`: Number is 0 and Action is 5.
// A new or moved field has to change both functions and the size check together.
template <>
struct Convert<kelvo::ChannelInfo> {
  static kelvo::ChannelInfo from(const Variant& v) {
    const std::vector<Variant>& f = v.items();
    // Checked before any indexing, since f[5] on a shorter array would read past its end; a longer
    // array is refused too rather than cut.
    if (f.size() != 6) throw Error::typeMismatch();
    return kelvo::ChannelInfo{f[0].toI4(),   f[1].toUI1(),    f[2].toUI1(),
                              f[3].toText(), f[4].toBool16(), f[5].toText()};
  }
  static Variant to(const kelvo::ChannelInfo& c) {
    return Variant(std::vector<Variant>{Variant(c.Number), Variant(c.MinVal), Variant(c.MaxVal),
                                        Variant(c.ChannelName), Variant(c.NoFade),
                                        Variant(c.Action)});
  }
};

// The first three fields are arrays themselves, each nested as one element, so the outer size is
// fixed: three entries in Dimmer and one in Gobo still give 7 elements, with Pan at index 3.
template <>
struct Convert<kelvo::SpecialChannelInfo> {
  static kelvo::SpecialChannelInfo from(const Variant& v) {
    const std::vector<Variant>& f = v.items();
    if (f.size() != 7) throw Error::typeMismatch();
    return kelvo::SpecialChannelInfo{f[0].items(), f[1].items(), f[2].items(), f[3].toI4(),
                                     f[4].toI4(),  f[5].toI4(),  f[6].toI4()};
  }
  static Variant to(const kelvo::SpecialChannelInfo& s) {
    return Variant(std::vector<Variant>{Variant(s.Dimmer), Variant(s.Gobo), Variant(s.Color),
                                        Variant(s.Pan), Variant(s.PanFine), Variant(s.Tilt),
                                        Variant(s.TiltFine)});
  }
};

}  // namespace kelvo::com

namespace kelvo {

template <>
struct HostMembers<HostDevice> {
  // Channel and ChannelValue take an argument but are entered as property reads like the rest,
  // which is why Face passes PropertyGet for them as well.
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.get("Channel", &B::Channel);
    d.get("ChannelCount", &B::ChannelCount);
    d.get("ChannelValue", &B::ChannelValue);
    d.get("Comment", &B::Comment);
    d.get("CurrentScene", &B::CurrentScene);
    d.get("DeviceType", &B::DeviceType);
    d.get("DDF", &B::DDF);
    d.get("Id", &B::Id);
    d.get("InvertedPan", &B::InvertedPan);
    d.get("InvertedTilt", &B::InvertedTilt);
    d.get("Name", &B::Name);
    d.get("Number", &B::Number);
    d.get("Patched", &B::Patched);
    d.get("Selected", &B::Selected);
    d.get("SpecialChannels", &B::SpecialChannels);
    d.get("StartAddress", &B::StartAddress);
  }

  // The behaviour has plain functions with these same names, reached through the table as
  // &B::Name. Calling them directly from here would skip both the call log and a script that
  // answers in front of the behaviour.
  template <class Core>
  class Face : public Core {
    using enum com::CallKind;

   public:
    using Core::Core;

    // The number stays a tagged value, as the caller gave it. The answer is unpacked by
    // Convert<ChannelInfo> while the call is still open, so an array of the wrong size is logged
    // as a failed call.
    ChannelInfo Channel(const com::Variant& number) override {
      return this->template call<ChannelInfo>("Channel", PropertyGet, number);
    }
    std::int32_t ChannelCount() override {
      return this->template call<std::int32_t>("ChannelCount", PropertyGet);
    }
    std::int32_t ChannelValue(std::int32_t number) override {
      return this->template call<std::int32_t>("ChannelValue", PropertyGet, number);
    }
    std::string Comment() override {
      return this->template call<std::string>("Comment", PropertyGet);
    }
    std::int32_t CurrentScene() override {
      return this->template call<std::int32_t>("CurrentScene", PropertyGet);
    }
    std::string DeviceType() override {
      return this->template call<std::string>("DeviceType", PropertyGet);
    }
    std::string DDF() override { return this->template call<std::string>("DDF", PropertyGet); }
    std::string Id() override { return this->template call<std::string>("Id", PropertyGet); }
    com::Bool16 InvertedPan() override {
      return this->template call<com::Bool16>("InvertedPan", PropertyGet);
    }
    com::Bool16 InvertedTilt() override {
      return this->template call<com::Bool16>("InvertedTilt", PropertyGet);
    }
    std::string Name() override { return this->template call<std::string>("Name", PropertyGet); }
    std::int32_t Number() override {
      return this->template call<std::int32_t>("Number", PropertyGet);
    }
    com::Bool16 Patched() override {
      return this->template call<com::Bool16>("Patched", PropertyGet);
    }
    com::Bool16 Selected() override {
      return this->template call<com::Bool16>("Selected", PropertyGet);
    }
    SpecialChannelInfo SpecialChannels() override {
      return this->template call<SpecialChannelInfo>("SpecialChannels", PropertyGet);
    }
    std::int32_t StartAddress() override {
      return this->template call<std::int32_t>("StartAddress", PropertyGet);
    }
  };
};

}  // namespace kelvo
