// The command window's event handlers: the Execute button held and let go,
// Flash Submaster 1, Close, and the list view's notifications.

#include "commands/KelvoTestCommands.h"
#include "core/host_api/stream.h"
#include "core/kelvo_test_code.h"
#include "platform/com/late_bound.h"

namespace kelvo {

void KelvoTestCommands::execute(std::int32_t value) {
  // Load stops before this when the host could not create a command; there
  // is then nothing the button could execute.
  if (!currentCommand) {
    throw com::Error(com::codes::objectNotSet,
                     "There is no host command to execute: creating it failed when the window "
                     "was loaded. Close the window through its title bar and open it again.");
  }
  com::Ptr<IKelvoStream> stream =
      com::require<IKelvoStream>(com::get(code().pluginHelper, "MyStream").toObject());
  std::int32_t second = 0;
  std::int32_t third = 100000;
  currentCommand->Execute(value, second, third, stream);
}

void KelvoTestCommands::execMouseDown() {
  execute(100000);
}

void KelvoTestCommands::execMouseUp() {
  execute(0);
}

void KelvoTestCommands::FlashClick() {
  currentCommand = com::require<HostCommand>(
      manager()->CreateCommand(com::Variant("Submaster"), com::Variant("Flashen"),
                               com::Variant("1"), std::uint8_t{0}, std::int32_t{0}));
  execute(100000);
}

void KelvoTestCommands::mycloseClick() {
  hide();
}

void KelvoTestCommands::captionEditEnd(const std::string& newText) {
  if (!newText.empty()) textEvent();
}

void KelvoTestCommands::textEvent() {
  com::Ptr<com::IDispatch> listView = LV->object();
  std::int32_t mode = 1;
  manager()->ListViewTextEvent(currentCommand, listView, mode);
}

void KelvoTestCommands::itemEvent() {
  com::Ptr<com::IDispatch> listView = LV->object();
  std::int32_t mode = 1;
  manager()->ListViewItemEvent(currentCommand, listView, mode);
}

}  // namespace kelvo
