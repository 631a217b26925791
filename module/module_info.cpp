// The module information the host reads: a new object of the host's class
// for every read, filled in the order of the host's interface. The plug-in
// keeps no reference to anything it builds here; when a step fails, the
// half-built object is released with the references below and the read
// fails with that step's error.

#include "commands/clsCommands.h"
#include "core/windows.h"
#include "module/clsKelvoPlugIn.h"
#include "module/subscribed_messages.h"
#include "platform/com/class_table.h"
#include "tool/KelvoTestMain.h"

namespace kelvo {

com::Ptr<HostModuleInfo> clsKelvoPlugIn::ModuleInfo() {
  com::Ptr<HostModuleInfo> info = com::createInstance<HostModuleInfo>(CLSID_HostModuleInfo);
  info->Identifier("{b61b4c42-17ed-11da-94c7-00e08162165f}");
  info->Title("Plugin Test");
  info->Description("API Test 0.5");
  info->Author("Mira Holten");
  info->SettingA(0);
  info->SettingB(-1);
  info->SettingC(2);
  info->ShortName("KelvoTest");
  info->ToolWindow(com::Ptr<com::Unknown>(theWindow<KelvoTestMain>().unknown()));
  info->SettingD(-1);
  info->CommandServer(com::require<ICommandServer>(com::make<clsCommands>()));
  info->SettingE(0);
  info->SettingF(-1);
  info->SettingG(-1);
  const com::Ptr<com::ICollection> messages = info->SubscribedMessages();
  if (!messages) throw com::Error::objectNotSet();
  for (const std::int32_t message : subscribedMessages) messages->add(com::Variant(message));
  return info;
}

}  // namespace kelvo
