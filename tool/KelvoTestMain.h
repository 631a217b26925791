#pragma once

#include <cstdint>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/host_api/plugin_interfaces.h"
#include "platform/com/dispatch.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace kelvo {

// The tool window: the one window the host knows. The host controls it
// through IExternalWindow and tells it of project-data events and its view
// mode through IKelvoTool; for the developer it is a launcher with one
// button per test window. Its object lives as long as the module;
// references the host holds keep the module locked.
//
// Touching a control member while the window is not loaded loads it hidden
// first.
class KelvoTestMain final
    : public forms::Form,
      public com::ModuleOwned<com::DispatchObject<KelvoTestMain, IKelvoTool, IExternalWindow>> {
 public:
  KelvoTestMain();

  // The members of both host interfaces by name, in their declared order.
  static const com::DispatchTable<KelvoTestMain>& table();

  // IKelvoTool: each member announces itself in a box and returns when it
  // is closed; none touches the window.
  void ClearProjectData() override;
  void LoadProjectData() override;
  void SaveProjectData() override;
  com::Bool16 AskToSaveProjectData() override;
  void ViewMode(std::int32_t mode) override;

  // IExternalWindow: the tool window only; booleans are 16-bit.
  com::Bool16 isOpen() override;
  com::Bool16 loadWindow() override;
  com::Bool16 unloadWindow() override;
  com::Bool16 hideWindow() override;
  com::Bool16 showWindow() override;
  std::int32_t WindowState() override;
  void WindowState(std::int32_t state) override;

  forms::Control<QLabel> titel{this};
  forms::Control<QPushButton> kelvo_devices{this};
  forms::Control<QPushButton> kelvo_messages{this};
  forms::Control<QPushButton> kelvo_project{this};
  forms::Control<QPushButton> kelvo_mixerchannel{this};
  forms::Control<QPushButton> kelvo_storage{this};
  forms::Control<QPushButton> kelvo_scenes{this};
  forms::Control<QPushButton> kelvo_effects{this};
  forms::Control<QPushButton> kelvo_commands{this};
  forms::Control<QPushButton> kelvo_control{this};
  forms::Control<QPushButton> kelvo_others{this};
  forms::Control<QFrame> Line1{this};
  forms::Control<QPushButton> kelvo_exit{this};

 protected:
  void createControls(QWidget* window) override;

 private:
  // Whether a loaded window of the module bears this window's name, in any
  // letter case.
  bool loadedByName() const;

  void devicesClick();
  void messagesClick();
  void projectClick();
  void mixerchannelClick();
  void commandsClick();
  void othersClick();
  void exitClick();
};

}  // namespace kelvo
