// The plug-in's life as the host drives it, and the routing of host
// messages to the monitor.

#include "module/clsKelvoPlugIn.h"

#include <utility>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "monitor/KelvoTestMessages.h"
#include "platform/forms/message_box.h"

namespace kelvo {

std::string clsKelvoPlugIn::PluginName() {
  return std::string(pluginName);
}

com::Bool16 clsKelvoPlugIn::Disable() {
  return 0;
}

com::Bool16 clsKelvoPlugIn::Enable() {
  // True is -1 in a Bool16, with all 16 bits set, and false is 0.
  return -1;
}

com::Bool16 clsKelvoPlugIn::Configure() {
  return 0;
}

com::Bool16 clsKelvoPlugIn::Init(std::string&, std::string&,
                                 com::Ptr<com::IDispatch>& kelvoPluginHelper) {
  return init(com::Variant(kelvoPluginHelper));
}

com::Bool16 clsKelvoPlugIn::init(com::Variant helper) {
  KelvoTestCode& state = code();
  // Stored before the box opens, so the helper is already in place should the host call in while
  // the box is up.
  state.pluginHelper = std::move(helper);
  forms::messageBox("Plugin init");
  state.clearFilterFlags();
  return -1;
}

std::int32_t clsKelvoPlugIn::MessageHandle(std::int32_t& msg, std::int32_t& arg1,
                                           std::int32_t& arg2) {
  // The flag is tested first, so while no monitor runs the window object is not even asked for and
  // the message is simply answered with 0.
  if (code().monitorRunning != 0) theWindow<KelvoTestMessages>().analyseMsg(msg, arg1, arg2);
  return 0;
}

com::Bool16 clsKelvoPlugIn::Term() {
  forms::messageBox("Plugin terminated");
  return -1;
}

}  // namespace kelvo
