#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/host_api/commands.h"
#include "platform/forms/control.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"

namespace kelvo {

// The command test window. Its upper half holds what the plug-in's command
// server changes (the On/Off pair, the ten-entry list, the three value
// boxes); its lower half works with the host's command system: a list view
// that the host's command manager sets up and fills with the window's host
// command, and the Execute button that runs that command while a mouse
// button is held on it. The composing row below it is disabled and stays so.
//
// Load creates a new host command each time the window is loaded; hiding
// keeps it, and the title bar's close releases it with the helper's command
// interface.
//
// Touching a control member while the window is not loaded loads it hidden
// first, running Load.
class KelvoTestCommands : public forms::Form {
 public:
  KelvoTestCommands();

  // The command that `exec` executes; empty until Load creates it. The host
  // may hand back another one through FillListItem and the list view's
  // notifications.
  com::Ptr<HostCommand> currentCommand;

  forms::Control<QLabel> Label4{this};
  forms::Control<QGroupBox> Frame1{this};
  forms::ControlArray<QRadioButton> AnAus{this};
  forms::Control<QLabel> Label6{this};
  forms::Control<QLabel> Lflag{this};
  forms::Control<QGroupBox> Frame2{this};
  forms::Control<forms::ListBox> Liste{this};
  forms::Control<QGroupBox> Frame3{this};
  forms::Control<QLabel> Label1{this};
  forms::Control<QLineEdit> Wert1{this};
  forms::Control<QLabel> Label2{this};
  forms::Control<QLineEdit> Wert2{this};
  forms::Control<QLabel> Label3{this};
  forms::Control<QLineEdit> Wert3{this};
  forms::Control<QLabel> Label5{this};
  forms::Control<forms::ListView> LV{this};
  forms::Control<QPushButton> exec{this};
  forms::Control<QFrame> Line2{this};
  forms::Control<QLabel> Label7{this};
  forms::Control<forms::DropDownList> moduleList{this};
  forms::Control<QPushButton> Command1{this};
  forms::Control<QPushButton> Flash{this};
  forms::Control<QLabel> Label8{this};
  forms::Control<forms::DropDownList> firstArgList{this};
  forms::Control<QLabel> Label9{this};
  forms::Control<forms::DropDownList> secondArgList{this};
  forms::Control<QLabel> Label10{this};
  forms::ControlArray<QCheckBox> flaggs{this};
  forms::Control<QLabel> Label11{this};
  forms::Control<QLineEdit> myValue{this};
  forms::Control<QFrame> Line1{this};
  forms::Control<QPushButton> myclose{this};

 protected:
  void createControls(QWidget* window) override;
  void onLoad() override;
  // Releases the host command and the helper's command interface.
  void onUnload() override;

 private:
  // The helper's command manager, asked for afresh on every call.
  com::Ptr<CommandManager> manager() const;
  // Executes currentCommand with `value`, 0 and 100000 and the plug-in's
  // stream, fetched afresh.
  void execute(std::int32_t value);

  void execMouseDown();
  void execMouseUp();
  void FlashClick();
  void mycloseClick();
  // Text notification A: nothing for an empty new text (a cancelled edit).
  void captionEditEnd(const std::string& newText);
  // ListViewTextEvent and ListViewItemEvent with currentCommand, the list
  // view and 1; the host may hand back another command.
  void textEvent();
  void itemEvent();

  // The helper's command interface, kept from Load until the window goes.
  com::Ptr<IKelvoCommands> helperCommands_;
};

}  // namespace kelvo
