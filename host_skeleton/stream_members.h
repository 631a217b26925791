/*
 * Ties the members of a stream to the names they are called by, in both directions. `bind` enters
 * the methods of a class B into a dispatch table, so that a call arriving by name reaches C++,
 * while `Face` turns a C++ call into a call by name through its Core. The two halves share only
 * the name strings and the split into methods and property reads, so a renamed or added member has
 * to be changed in both.
 */
#pragma once

// IKelvoStream by name and through its interface, for both hosts.

#include "core/host_api/stream.h"
#include "host_skeleton/host_object.h"

namespace kelvo {

template <>
struct HostMembers<IKelvoStream> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.method("UserInteraction", &B::UserInteraction);
    d.method("SetChannel", &B::SetChannel);
    d.method("GetChannel", &B::GetChannel);
    d.method("ResetChannel", &B::ResetChannel);
    d.get("UsedChannels", &B::UsedChannels);
    d.get("LastChannel", &B::LastChannel);
    d.get("Id", &B::Id);
    d.get("guid", &B::guid);
    d.get("LastValue", &B::LastValue);
    d.get("Name", &B::Name);
  }

  // Core must bring the interface's virtual functions, or the overrides do not compile, and also
  // the `call` template. As Core is a template parameter, `this->` and `template` are needed for
  // the compiler to find `call` and to read its result type.
  template <class Core>
  class Face : public Core {
    using enum com::CallKind;

   public:
    using Core::Core;

    void UserInteraction() override { this->call("UserInteraction", Method); }
    void SetChannel(std::int32_t channel, std::int32_t value, com::Bool16 flag) override {
      this->call("SetChannel", Method, channel, value, flag);
    }
    std::int32_t GetChannel(std::int32_t channel) override {
      return this->template call<std::int32_t>("GetChannel", Method, channel);
    }
    void ResetChannel(std::int32_t channel) override {
      this->call("ResetChannel", Method, channel);
    }
    std::int32_t UsedChannels() override {
      return this->template call<std::int32_t>("UsedChannels", PropertyGet);
    }
    std::int32_t LastChannel() override {
      return this->template call<std::int32_t>("LastChannel", PropertyGet);
    }
    std::int32_t Id() override { return this->template call<std::int32_t>("Id", PropertyGet); }
    std::string guid() override { return this->template call<std::string>("guid", PropertyGet); }
    std::int32_t LastValue() override {
      return this->template call<std::int32_t>("LastValue", PropertyGet);
    }
    std::string Name() override { return this->template call<std::string>("Name", PropertyGet); }
  };
};

}  // namespace kelvo
