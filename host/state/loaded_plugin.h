#pragma once

// A loaded plug-in as the host's state and its objects reach it: by its
// short name, through the messages it subscribed to and through its command
// server. host/plugin/plugin_driver.h is the one implementation; the state
// and the objects sit below it and know a plug-in only through this face.

#include <cstdint>
#include <string>

#include "core/host_api/commands.h"
#include "core/host_api/module_info.h"
#include "core/host_api/stream.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace kelvo::host {

class LoadedPlugin {
 public:
  virtual ~LoadedPlugin() = default;

  virtual const std::string& shortName() const = 0;
  virtual bool subscribed(std::int32_t code) const = 0;
  // IKelvoPlugin.MessageHandle; fails with com::Error.
  virtual std::int32_t messageHandle(std::int32_t code, std::int32_t arg1, std::int32_t arg2) = 0;
  // The command server of the module information read at load, or none.
  virtual const com::Ptr<ICommandServer>& commandServer() const = 0;
  // The loaded command server's members (the latest module information's).
  virtual com::Ptr<OptionList> getFirstOptions() = 0;
  virtual com::Ptr<OptionList> getSecondOptions(std::string& first) = 0;
  virtual com::Variant executeCommand(std::string first, std::string second, std::int32_t value,
                                      const com::Ptr<IKelvoStream>& stream) = 0;

 protected:
  LoadedPlugin() = default;
  LoadedPlugin(const LoadedPlugin&) = default;
  LoadedPlugin& operator=(const LoadedPlugin&) = default;
};

}  // namespace kelvo::host
