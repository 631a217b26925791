// IKelvoTool: the host's project-data events and its view mode, each
// announced in a box. None of them touches the window.

#include <string>

#include "core/kelvo_test_code.h"
#include "platform/forms/message_box.h"
#include "tool/KelvoTestMain.h"

namespace kelvo {

void KelvoTestMain::ClearProjectData() {
  forms::messageBox("IKelvoTool_ClearProjectData()");
}

void KelvoTestMain::LoadProjectData() {
  forms::messageBox("IKelvoTool_LoadProjectData()");
}

void KelvoTestMain::SaveProjectData() {
  forms::messageBox("IKelvoTool_SaveProjectData()");
}

com::Bool16 KelvoTestMain::AskToSaveProjectData() {
  forms::messageBox("IKelvoTool_AskToSaveProjectData()");
  return 0;
}

// The value is kept once the box is closed; the device browser reads it
// when it loads.
void KelvoTestMain::ViewMode(std::int32_t mode) {
  forms::messageBox("ViewMode =" + std::to_string(mode));
  code().viewMode = mode;
}

}  // namespace kelvo
