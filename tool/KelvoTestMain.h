#pragma once

#include <cstdint>

#include "core/host_api/plugin_interfaces.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"

namespace kelvo {

// The tool window: the one window the host knows. Its object lives as long
// as the module; references the host holds keep the module locked.
class KelvoTestMain final
    : public forms::Form,
      public com::ModuleOwned<com::DispatchObject<KelvoTestMain, IKelvoTool, IExternalWindow>> {
 public:
  KelvoTestMain();

  static const com::DispatchTable<KelvoTestMain>& table();

  // IKelvoTool
  void ClearProjectData() override;
  void LoadProjectData() override;
  void SaveProjectData() override;
  std::int16_t AskToSaveProjectData() override;
  void ViewMode(std::int32_t mode) override;

  // IExternalWindow
  std::int16_t isOpen() override;
  std::int16_t loadWindow() override;
  std::int16_t unloadWindow() override;
  std::int16_t hideWindow() override;
  std::int16_t showWindow() override;
  std::int32_t WindowState() override;
  void WindowState(std::int32_t state) override;

 protected:
  void createControls(QWidget* window) override;
};

}  // namespace kelvo
