#pragma once

// A plug-in made in the test process, for the host's own rules: it fills
// its module information with a short name, a command server and the codes
// it subscribes to, keeps the helper Init hands it, and records every
// message and command it receives.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/host_api/helper.h"
#include "platform/com/dispatch.h"

namespace kelvo::host::testing {

class FakeServer : public com::DispatchObject<FakeServer, ICommandServer> {
 public:
  struct Executed {
    std::string first, second;
    std::int32_t value;
    bool withStream;
  };
  std::vector<Executed> executed;

  std::string Name() override { return "Fake"; }
  com::Ptr<OptionList> GetFirstOptions() override;
  com::Ptr<OptionList> GetSecondOptions(std::string& first) override;
  com::Variant ExecuteCommand(std::string& first, std::string& second, std::int32_t& value,
                              com::Ptr<IKelvoStream> stream,
                              com::Ptr<com::Unknown> additional) override;

  static const com::DispatchTable<FakeServer>& table();
};

class FakePlugin : public com::DispatchObject<FakePlugin, IKelvoPlugin, IKelvoModule> {
 public:
  FakePlugin(std::string shortName, std::vector<std::int32_t> codes);

  com::Ptr<com::IDispatch> helper;
  std::vector<std::array<std::int32_t, 3>> received;
  // Runs on each message before it is recorded; may throw to fail it.
  std::function<void(std::int32_t code)> onMessage;
  com::Ptr<FakeServer> server = com::make<FakeServer>();

  com::Bool16 Disable() override { return 0; }
  com::Bool16 Enable() override { return -1; }
  com::Bool16 Configure() override { return 0; }
  com::Bool16 Init(std::string& title, std::string& file,
                   com::Ptr<com::IDispatch>& kelvoPluginHelper) override;
  std::int32_t MessageHandle(std::int32_t& msg, std::int32_t& arg1, std::int32_t& arg2) override;
  std::string PluginName() override { return shortName_; }
  com::Bool16 Term() override { return -1; }
  com::Ptr<HostModuleInfo> ModuleInfo() override;

  static const com::DispatchTable<FakePlugin>& table();

 private:
  std::string shortName_;
  std::vector<std::int32_t> codes_;
};

}  // namespace kelvo::host::testing
