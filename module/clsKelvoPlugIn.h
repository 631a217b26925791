#pragma once

#include <cstdint>
#include <string>

#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "module/default_interface.h"
#include "platform/com/dispatch.h"

namespace kelvo {

// The plug-in object the host creates: its default interface, the host's
// IKelvoPlugin (life and messages) and IKelvoModule (module information).
// It holds nothing of its own; every member answers from constants, from the
// module's shared state or from objects it builds for the call.
class clsKelvoPlugIn final
    : public com::DispatchObject<clsKelvoPlugIn, _clsKelvoPlugIn, IKelvoPlugin, IKelvoModule> {
 public:
  // Every member of the three interfaces by name; PluginName at its fixed id.
  static const com::DispatchTable<clsKelvoPlugIn>& table();

  // _clsKelvoPlugIn and IKelvoPlugin alike.
  std::string PluginName() override;

  com::Bool16 Disable() override;
  com::Bool16 Enable() override;
  com::Bool16 Configure() override;
  // Keeps the helper object as it is given, announces itself in a box and
  // clears the monitor's filter flags; the first two arguments are not read.
  com::Bool16 Init(std::string& callingAppTitle, std::string& myFilename,
                   com::Ptr<com::IDispatch>& kelvoPluginHelper) override;
  // Hands the message to the monitor while it runs; always 0.
  std::int32_t MessageHandle(std::int32_t& msg, std::int32_t& arg1, std::int32_t& arg2) override;
  // Announces itself in a box; releases nothing.
  com::Bool16 Term() override;

  // A new module-information object of the host's class, filled in.
  com::Ptr<HostModuleInfo> ModuleInfo() override;

 private:
  // Init's steps, for the helper as a tagged value holding the object
  // reference exactly as the caller passed it.
  com::Bool16 init(com::Variant helper);
};

}  // namespace kelvo
