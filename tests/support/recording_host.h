#pragma once

// The tests' recording host: the host's helper object and every object it
// hands out, as a test double. Each call from the plug-in into the host, by
// name or through an interface's own members, is entered in one com::CallLog
// under its object's name:
//
//   Helper, Project, Messages, Stream, Translator, Devices, HostDevice,
//   HostModuleInfo, SubscribedMessages, OptionList, CommandManager, HostCommand
//
// A property read is entered with no arguments ("Helper.MyStream()"), a
// property write with its value ("HostModuleInfo.Title(STR \"Plugin Test\")"),
// a by-reference argument with '&' ("HostCommand.Execute(&I4 100000, ...)").
// Enumerating a collection through its interface is entered as "_NewEnum".
//
// Creating an object of the host's classes through the class table is entered
// as "HostModuleInfo.Create()" or "OptionList.Create()", so that it can be
// failed like any other call.
//
// Every member answers its script when it has one, else its default: the
// helper's objects, Translate the text it was given, numbers 0, flags false,
// texts empty; a device and a host command answer their own fields. Every
// member answers by name and through its interface alike. The log fails
// chosen calls (CallLog::failMember, CallLog::failCallNumber).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_api/helper.h"
#include "platform/com/call_log.h"
#include "tests/support/helper_object.h"
#include "tests/support/host_state.h"
#include "tests/support/recorded_command.h"
#include "tests/support/recorded_module_info.h"
#include "tests/support/recorded_option_list.h"

namespace kelvo::testing {

class RecordingHost {
 public:
  using Device = DeviceData;
  using Command = CommandData;
  // Answers one call: the arguments as the member sees them (writing through
  // a by-reference argument replaces the caller's value); throwing com::Error
  // fails the call. The result of a member without one is dropped.
  using Answer = std::function<com::Variant(com::Args& args)>;

  // Registers the host's module-information and option-list classes
  // (CLSID_HostModuleInfo, CLSID_OptionList) in the process's class table;
  // one recording host at a time.
  RecordingHost();
  // Unregisters both classes. Objects the plug-in still holds keep working.
  ~RecordingHost();
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // The helper object that Init receives. By name it answers Project,
  // Messages, MyStream, ChannelGetValue, ChannelIsDimmer, Devices, Translator
  // and CommandManager; it also answers IKelvoCommands.
  com::Ptr<com::IDispatch> helper();

  com::CallLog& log();
  // The signatures of every call entered since the last clearCalls(); the
  // test has read them.
  std::vector<std::string> calls() const;
  void clearCalls();

  // The answer of "Object.Member" from now on (names case-insensitive).
  void script(std::string_view objectMember, com::Variant answer);
  void scriptCall(std::string_view objectMember, Answer answer);
  // The answers of the next calls of "Object.Member", one each in order
  // (the first call answers the first); after them the member answers as it
  // did before.
  void scriptSequence(std::string_view objectMember, std::vector<com::Variant> answers);

  // What the test left unread: "script Object.Member (n left)" for answers
  // of a sequence no call used, then "call Object.Member(...)" for each call
  // entered since the test last read calls(). Empty when it saw everything.
  std::vector<std::string> unread() const;

  // CommandManager.FillListItem, ListViewItemEvent or ListViewTextEvent
  // (`member`) hands back a new host command with these fields through its
  // first by-reference argument, on every call from now on.
  void replaceCommandOn(std::string_view member, Command replacement = {});

  // A device at the end of the collection that Devices answers.
  void addDevice(Device device);

  // The objects the plug-in created through the class table, and every host
  // command handed out (by CreateCommand or a replacement), in creation order.
  const std::vector<com::Ptr<RecordedModuleInfo>>& moduleInfos() const;
  const std::vector<com::Ptr<RecordedOptionList>>& optionLists() const;
  const std::vector<com::Ptr<RecordedCommand>>& commands() const;

 private:
  std::shared_ptr<HostState> state_;
  com::Ptr<HelperObject> helper_;
  mutable std::size_t callsRead_ = 0;  // how many of the log's calls the test has read
};

}  // namespace kelvo::testing
