/*
 * Connects one shared HostState to the helper object and to two class-table registrations, then
 * lets a test script answers and read back what happened. Calls, scripts and created objects live
 * in that state, and the methods here mostly forward to it. The host itself keeps only callsRead_,
 * the mark that tells calls the test has read from later ones.
 */
#include "tests/support/recording_host.h"

#include <algorithm>
#include <stdexcept>

#include "platform/com/class_table.h"
#include "tests/support/recorded_device.h"

namespace kelvo::testing {

namespace {

// Registers T as the class `clsid`: each creation is entered in the log as
// "<name>.Create()" and the new object kept in `created`.
template <class T>
void registerRecorded(const std::shared_ptr<HostState>& state, const com::Guid& clsid,
                      std::string_view name, std::vector<com::Ptr<T>> HostState::*created) {
  // The factory holds a shared_ptr to the state, so the state lives at least as long as the
  // registration.
  com::ClassTable::process().registerClass(
      clsid, [state, name, created]() -> com::Ptr<com::Unknown> {
        // Entering comes before making the object, so a creation ordered to fail throws here and
        // leaves nothing in the list.
        com::CallLog::Entry entry = state->log.enter(name, "Create", com::CallKind::Method, {});
        const auto object = com::make<T>(state, std::string(name));
        ((*state).*created).push_back(object);
        entry.succeeded(com::Variant(object));
        return object;
      });
}

}  // namespace

RecordingHost::RecordingHost()
    : state_(std::make_shared<HostState>()), helper_(com::make<HelperObject>(state_)) {
  registerRecorded(state_, CLSID_HostModuleInfo, "HostModuleInfo", &HostState::moduleInfos);
  registerRecorded(state_, CLSID_OptionList, "OptionList", &HostState::optionLists);
}

RecordingHost::~RecordingHost() {
  com::ClassTable::process().unregisterClass(CLSID_HostModuleInfo);
  com::ClassTable::process().unregisterClass(CLSID_OptionList);
  // Runs after both classes are gone, so no new creation can refill the lists. The state holds
  // objects that hold the state in turn, and this is where that cycle is let go.
  state_->releaseObjects();
}

com::Ptr<com::IDispatch> RecordingHost::helper() {
  return helper_;
}

com::CallLog& RecordingHost::log() {
  return state_->log;
}

std::vector<std::string> RecordingHost::calls() const {
  // Moves the mark even though the method is const; unread() starts from it.
  callsRead_ = state_->log.calls().size();
  return state_->log.signatures();
}

void RecordingHost::clearCalls() {
  state_->log.clear();
  callsRead_ = 0;
}

std::vector<std::string> RecordingHost::unread() const {
  std::vector<std::string> out;
  for (const std::string& script : state_->unusedScripts()) out.push_back("script " + script);
  const auto& entered = state_->log.calls();
  // The log can be cleared through log() without resetting the mark. With a mark of 5 and 2 calls
  // left, min starts at 2 and the loop does not run.
  for (std::size_t i = std::min(callsRead_, entered.size()); i < entered.size(); ++i) {
    out.push_back("call " + com::CallLog::signature(entered[i]));
  }
  return out;
}

void RecordingHost::script(std::string_view objectMember, com::Variant answer) {
  // The closure returns a copy, so the same answer serves any number of calls.
  state_->script(objectMember, [answer = std::move(answer)](com::Args&) { return answer; });
}

void RecordingHost::scriptCall(std::string_view objectMember, Answer answer) {
  state_->script(objectMember, std::move(answer));
}

void RecordingHost::scriptSequence(std::string_view objectMember,
                                   std::vector<com::Variant> answers) {
  std::vector<Answer> each;
  for (com::Variant& answer : answers) {
    each.push_back([answer = std::move(answer)](com::Args&) { return answer; });
  }
  state_->scriptSequence(objectMember, std::move(each));
}

void RecordingHost::replaceCommandOn(std::string_view member, Command replacement) {
  // These members take the command as their first by-reference argument; another name throws
  // before a script is installed.
  if (!com::equalsIgnoreCase(member, "FillListItem") &&
      !com::equalsIgnoreCase(member, "ListViewItemEvent") &&
      !com::equalsIgnoreCase(member, "ListViewTextEvent")) {
    throw std::invalid_argument("no command to replace in CommandManager." + std::string(member));
  }
  // The script lives in the state and runs only while the state does.
  std::weak_ptr<HostState> weak = state_;
  state_->script("CommandManager." + std::string(member),
                 [weak, replacement = std::move(replacement)](com::Args& args) {
                   const std::shared_ptr<HostState> state = weak.lock();
                   // Each call makes a separate command from the same fields, and the list records
                   // it just as CreateCommand does.
                   const auto command = com::make<RecordedCommand>(state, replacement);
                   state->commands.push_back(command);
                   // Assigning to the by-reference argument puts the new command into the caller's
                   // variable.
                   args[0] = com::Variant(command);
                   return com::Variant();
                 });
}

void RecordingHost::addDevice(Device device) {
  helper_->devices().append(com::Variant(com::make<RecordedDevice>(state_, std::move(device))));
}

const std::vector<com::Ptr<RecordedModuleInfo>>& RecordingHost::moduleInfos() const {
  return state_->moduleInfos;
}

const std::vector<com::Ptr<RecordedOptionList>>& RecordingHost::optionLists() const {
  return state_->optionLists;
}

const std::vector<com::Ptr<RecordedCommand>>& RecordingHost::commands() const {
  return state_->commands;
}

}  // namespace kelvo::testing
