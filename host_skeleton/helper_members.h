/*
 * Declares which names the helper and its small objects answer to, and routes the one C++ member
 * of the helper into the same logged call path. The project, messages and translator objects have
 * no C++ members here, so they use NoFace and are reached by name only.
 */
#pragma once

// The helper object and the small objects it hands out (helper.h) by name,
// and the helper's IKelvoCommands, for both hosts.

#include "core/host_api/commands.h"
#include "core/host_api/helper.h"
#include "host_skeleton/host_object.h"

namespace kelvo {

// Eight names are bound, but Face overrides only CommandManager; the others are served through the
// table.
template <>
struct HostMembers<IKelvoCommands> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.get("Project", &B::Project);
    d.get("Messages", &B::Messages);
    d.get("MyStream", &B::MyStream);
    d.method("ChannelGetValue", &B::ChannelGetValue);
    d.method("ChannelIsDimmer", &B::ChannelIsDimmer);
    d.get("Devices", &B::Devices);
    d.get("Translator", &B::Translator);
    d.get("CommandManager", &B::CommandManager);
  }

  template <class Core>
  class Face : public Core {
   public:
    using Core::Core;

    // The type is written kelvo::CommandManager because inside Face the plain name means this
    // function.
    com::Ptr<kelvo::CommandManager> CommandManager() override {
      return this->template call<com::Ptr<kelvo::CommandManager>>("CommandManager",
                                                                  com::CallKind::PropertyGet);
    }
  };
};

template <>
struct HostMembers<HostProject> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.get("Name", &B::Name);
    d.get("BaseFilename", &B::BaseFilename);
  }
  // HostObject needs a Face for every interface; NoFace fills that place and adds only the
  // inherited constructors.
  template <class Core>
  using Face = NoFace<Core>;
};

template <>
struct HostMembers<HostMessages> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.method("Send", &B::Send);
  }
  template <class Core>
  using Face = NoFace<Core>;
};

template <>
struct HostMembers<HostTranslator> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.method("Translate", &B::Translate);
  }
  template <class Core>
  using Face = NoFace<Core>;
};

}  // namespace kelvo
