#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/host_api/commands.h"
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
// The control members point into the loaded window and are valid only while
// isLoaded() is true.
class KelvoTestCommands : public forms::Form {
 public:
  KelvoTestCommands();

  // The command that `exec` executes; empty until Load creates it. The host
  // may hand back another one through FillListItem and the list view's
  // notifications.
  com::Ptr<HostCommand> currentCommand;

  QLabel* Label4 = nullptr;
  QGroupBox* Frame1 = nullptr;
  forms::ControlArray<QRadioButton> AnAus;
  QLabel* Label6 = nullptr;
  QLabel* Lflag = nullptr;
  QGroupBox* Frame2 = nullptr;
  forms::ListBox* Liste = nullptr;
  QGroupBox* Frame3 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Wert1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Wert2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Wert3 = nullptr;
  QLabel* Label5 = nullptr;
  forms::ListView* LV = nullptr;
  QPushButton* exec = nullptr;
  QFrame* Line2 = nullptr;
  QLabel* Label7 = nullptr;
  forms::DropDownList* moduleList = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Flash = nullptr;
  QLabel* Label8 = nullptr;
  forms::DropDownList* firstArgList = nullptr;
  QLabel* Label9 = nullptr;
  forms::DropDownList* secondArgList = nullptr;
  QLabel* Label10 = nullptr;
  forms::ControlArray<QCheckBox> flaggs;
  QLabel* Label11 = nullptr;
  QLineEdit* myValue = nullptr;
  QFrame* Line1 = nullptr;
  QPushButton* myclose = nullptr;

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
