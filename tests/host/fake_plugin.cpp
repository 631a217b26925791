/*
 * Gives a command server and a plug-in that live in the test process and keep what the host does
 * to them. ModuleInfo hands the host the server and the codes to subscribe to; after that,
 * commands and messages end up as entries in public vectors, which a test reads or clears between
 * steps.
 */
#include "tests/host/fake_plugin.h"

#include "platform/com/class_table.h"

namespace kelvo::host::testing {

com::Ptr<OptionList> FakeServer::GetFirstOptions() {
  auto list = com::createInstance<OptionList>(CLSID_OptionList);
  com::Variant caption("Go"), key("GO");
  list->AddOption(caption, key);
  return list;
}

com::Ptr<OptionList> FakeServer::GetSecondOptions(std::string&) {
  return com::createInstance<OptionList>(CLSID_OptionList);
}

com::Variant FakeServer::ExecuteCommand(std::string& first, std::string& second,
                                        std::int32_t& value, com::Ptr<IKelvoStream> stream,
                                        com::Ptr<com::Unknown>) {
  // Keeps whether a stream came, not the pointer, so a stored entry holds no reference to the
  // stream.
  executed.push_back({first, second, value, stream != nullptr});
  return {};
}

const com::DispatchTable<FakeServer>& FakeServer::table() {
  static const com::DispatchTable<FakeServer> t;
  return t;
}

FakePlugin::FakePlugin(std::string shortName, std::vector<std::int32_t> codes)
    : shortName_(std::move(shortName)), codes_(std::move(codes)) {}

com::Bool16 FakePlugin::Init(std::string&, std::string&, com::Ptr<com::IDispatch>& h) {
  helper = h;
  // -1 is COM's true, with all bits of the 16-bit value set.
  return -1;
}

std::int32_t FakePlugin::MessageHandle(std::int32_t& msg, std::int32_t& arg1, std::int32_t& arg2) {
  // If the hook throws, the exception leaves MessageHandle and the message gets no entry in
  // received.
  if (onMessage) onMessage(msg);
  received.push_back({msg, arg1, arg2});
  return 0;
}

com::Ptr<HostModuleInfo> FakePlugin::ModuleInfo() {
  auto info = com::createInstance<HostModuleInfo>(CLSID_HostModuleInfo);
  info->Title(shortName_ + " title");
  info->ShortName(shortName_);
  info->CommandServer(com::Ptr<ICommandServer>(server.get()));
  const com::Ptr<com::ICollection> subscribed = info->SubscribedMessages();
  for (std::int32_t code : codes_) subscribed->add(com::Variant(code));
  return info;
}

const com::DispatchTable<FakePlugin>& FakePlugin::table() {
  static const com::DispatchTable<FakePlugin> t;
  return t;
}

}  // namespace kelvo::host::testing
