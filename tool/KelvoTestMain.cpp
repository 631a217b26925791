/*
 * Builds the launcher window and opens the plug-in's other test windows from it. createControls
 * makes the buttons and ties the enabled ones to click handlers, which fetch their target through
 * theWindow and show it. The project click does more: it first copies two texts from the host into
 * the project window, using the helper kept in the shared state.
 */
#include "tool/KelvoTestMain.h"

#include <QString>

#include "commands/KelvoTestCommands.h"
#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "devices/KelvoDevices.h"
#include "devices/KelvoTestMixer.h"
#include "monitor/KelvoTestMessages.h"
#include "platform/com/late_bound.h"
#include "platform/forms/controls.h"
#include "tool/KelvoTestOthers.h"
#include "tool/KelvoTestProject.h"
#include "tool/tool_icons.h"

namespace kelvo {

// loadedByName compares this name, ignoring case, with the names of the loaded forms to decide
// whether the tool window is loaded.
KelvoTestMain::KelvoTestMain() : forms::Form(loadedForms(), "KelvoTestMain") {}

void KelvoTestMain::createControls(QWidget* window) {
  setCaption("Kelvo Schnittstellen Test");
  // Twips, 1440 to the inch. The width is one button plus a margin on each side: 240 + 3252 + 240
  // = 3732.
  setClientSizeTwips(3732, 7404);
  window->setWindowIcon(toolIcon());

  titel = forms::label(window, "titel", "Kelvo Plugin Interface Test", 0, 0, 3732, 372);
  titel->setFont(forms::font("MS Sans Serif", 12, true));
  titel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  kelvo_devices = forms::button(window, "kelvo_devices", "Devices", 240, 600, 3252, 372);
  kelvo_messages = forms::button(window, "kelvo_messages", "Messages", 240, 1200, 3252, 372);
  kelvo_project = forms::button(window, "kelvo_project", "Project", 240, 1800, 3252, 372);
  kelvo_mixerchannel =
      forms::button(window, "kelvo_mixerchannel", "MixerChannel", 240, 2400, 3252, 372);
  kelvo_storage = forms::button(window, "kelvo_storage", "Storage", 240, 3000, 3252, 372);
  kelvo_scenes = forms::button(window, "kelvo_scenes", "Scenes", 240, 3600, 3252, 372);
  kelvo_effects = forms::button(window, "kelvo_effects", "Effects", 240, 4200, 3252, 372);
  kelvo_commands = forms::button(window, "kelvo_commands", "Commands", 240, 4800, 3252, 372);
  kelvo_control = forms::button(window, "kelvo_control", "Controls (Midi In, DMX In, ...)", 240,
                                5400, 3252, 372);
  kelvo_others = forms::button(window, "kelvo_others", "Other", 240, 6000, 3252, 372);
  // Runs from 240 to 3480 across at height 6600, between the lower edge of Other (6000 + 372 =
  // 6372) and the top of Exit at 6840.
  Line1 = forms::hline(window, "Line1", 240, 3480, 6600);
  kelvo_exit = forms::button(window, "kelvo_exit", "Exit", 240, 6840, 3252, 372);

  // These four have no window behind them and stay disabled.
  for (QPushButton* b :
       {kelvo_storage.get(), kelvo_scenes.get(), kelvo_effects.get(), kelvo_control.get()})
    b->setEnabled(false);

  // The four disabled buttons get no handler, so enabling one also means adding its line here. The
  // lambdas capture this, so the form object must outlive its buttons.
  forms::onClick(kelvo_devices, [this] { devicesClick(); });
  forms::onClick(kelvo_messages, [this] { messagesClick(); });
  forms::onClick(kelvo_project, [this] { projectClick(); });
  forms::onClick(kelvo_mixerchannel, [this] { mixerchannelClick(); });
  forms::onClick(kelvo_commands, [this] { commandsClick(); });
  forms::onClick(kelvo_others, [this] { othersClick(); });
  forms::onClick(kelvo_exit, [this] { exitClick(); });
}

void KelvoTestMain::devicesClick() {
  theWindow<KelvoDevices>().show();
}

void KelvoTestMain::messagesClick() {
  theWindow<KelvoTestMessages>().show();
}

// Each step asks the helper for the project afresh; a failing step ends the
// click there, before the project window is shown.
void KelvoTestMain::projectClick() {
  const com::Variant& helper = code().pluginHelper;
  KelvoTestProject& project = theWindow<KelvoTestProject>();

  const std::string name = com::get(com::get(helper, "Project"), "Name").toText();
  // Written before the file name is read: if that second read fails, the project window holds the
  // new name beside the previous file name.
  project.projectname->setText(QString::fromStdString(name));

  const std::string file = com::get(com::get(helper, "Project"), "BaseFilename").toText();
  project.filename->setText(QString::fromStdString(file));

  project.show();
}

void KelvoTestMain::mixerchannelClick() {
  theWindow<KelvoTestMixer>().show();
}

void KelvoTestMain::commandsClick() {
  theWindow<KelvoTestCommands>().show();
}

void KelvoTestMain::othersClick() {
  theWindow<KelvoTestOthers>().show();
}

// Exit hides the window and does not unload it; the host can do that through unloadWindow.
void KelvoTestMain::exitClick() {
  hide();
}

}  // namespace kelvo
