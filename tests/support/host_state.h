#pragma once

// What every object of the recording host shares: the call log, the scripts
// and the lists of objects the plug-in had the host create. Each object holds
// the state, so an object the plug-in keeps after its host has gone still
// answers (into a log nobody reads).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_api/devices.h"
#include "platform/com/call_log.h"
#include "platform/com/dispatch.h"

namespace kelvo::testing {

class RecordedModuleInfo;
class RecordedOptionList;
class RecordedCommand;

// A device of the rig, as HostDevice answers it.
struct DeviceData {
  std::string name{}, id{}, ddf{};
  std::int32_t channelCount = 0, startAddress = 0;
  std::int16_t invertedPan = 0, invertedTilt = 0;
  std::vector<ChannelInfo> channels{};  // Channel(1) is channels[0]
  SpecialChannelInfo special{};
};

// A host command's fields, as HostCommand answers them.
struct CommandData {
  std::string module{}, firstSelection{}, secondSelection{};
  std::uint8_t flags = 0;
  std::int32_t value = 0;
};

class HostState {
 public:
  using Answer = std::function<com::Variant(com::Args& args)>;

  com::CallLog log;

  // Scripts by "Object.Member", case-insensitive. `script` answers every
  // call from now on; `scriptSequence` answers the next calls one each, in
  // order, before the member answers as it did before.
  void script(std::string_view objectMember, Answer answer);
  void scriptSequence(std::string_view objectMember, std::vector<Answer> answers);
  std::shared_ptr<const Answer> scriptFor(std::string_view object, std::string_view member);
  // "Object.Member (n left)" for every sequence with answers no call used.
  std::vector<std::string> unusedScripts() const;

  std::vector<com::Ptr<RecordedModuleInfo>> moduleInfos;
  std::vector<com::Ptr<RecordedOptionList>> optionLists;
  std::vector<com::Ptr<RecordedCommand>> commands;

  // Drops the lists above and the scripts; they may hold objects that hold
  // the state, so the host breaks the cycle when it goes.
  void releaseObjects() noexcept;

 private:
  struct Script {
    std::string objectMember;  // as the test wrote it
    std::shared_ptr<const Answer> always;
    std::deque<std::shared_ptr<const Answer>> next;
  };
  Script& scriptOf(std::string_view objectMember);

  std::map<std::string, Script> scripts_;  // by lower-case key
};

}  // namespace kelvo::testing
