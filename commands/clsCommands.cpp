#include "commands/clsCommands.h"

#include <string>
#include <string_view>

#include <QLineEdit>
#include <QString>

#include "commands/KelvoTestCommands.h"
#include "core/plugin_ids.h"
#include "core/windows.h"

namespace kelvo {

namespace {

constexpr int listEntries = 10;

// "1" to "10" as the list position 0 to 9; -1 for any other text.
int listPosition(std::string_view key) {
  for (int entry = 1; entry <= listEntries; ++entry) {
    if (key == std::to_string(entry)) return entry - 1;
  }
  return -1;
}

// "1.VALUE" to "3.VALUE" as the value box 0 to 2; -1 for any other text.
int valueBox(std::string_view key) {
  for (int box = 0; box < 3; ++box) {
    if (com::equalsIgnoreCase(key, std::to_string(box + 1) + ".VALUE")) return box;
  }
  return -1;
}

}  // namespace

std::string clsCommands::Name() {
  return std::string(pluginName);
}

// Every key is compared ignoring case. The window is touched only by a
// command that changes it; touching a control of a window that is not loaded
// loads it hidden first.
com::Variant clsCommands::ExecuteCommand(std::string& firstSelection, std::string& secondSelection,
                                         std::int32_t& newValue, com::Ptr<IKelvoStream>,
                                         com::Ptr<com::Unknown>) {
  KelvoTestCommands& window = theWindow<KelvoTestCommands>();
  if (com::equalsIgnoreCase(firstSelection, "FUNCTION")) {
    window.AnAus(com::equalsIgnoreCase(secondSelection, "ON") ? 0 : 1)->setChecked(true);
  } else if (com::equalsIgnoreCase(firstSelection, "LISTSELECT")) {
    if (com::equalsIgnoreCase(secondSelection, "NEXT")) {
      const int index = window.Liste->listIndex();
      window.Liste->setListIndex(index == listEntries - 1 ? 0 : index + 1);
    } else if (com::equalsIgnoreCase(secondSelection, "PREVIOUS")) {
      const int index = window.Liste->listIndex();
      window.Liste->setListIndex(index == 0 ? listEntries - 1 : index - 1);
    } else if (const int position = listPosition(secondSelection); position >= 0) {
      window.Liste->setListIndex(position);
    }
  } else if (com::equalsIgnoreCase(firstSelection, "VALUE")) {
    if (const int box = valueBox(secondSelection); box >= 0) {
      const forms::Control<QLineEdit>* const boxes[] = {&window.Wert1, &window.Wert2,
                                                        &window.Wert3};
      (*boxes[box])->setText(QString::number(newValue));
    }
  }
  return com::Variant();
}

}  // namespace kelvo
