// The command server's option lists. Each caption but the list positions
// goes through the host's translator, asked for afresh each time, and the
// translator's answer goes to the list unchanged.

#include <string_view>

#include "commands/clsCommands.h"
#include "core/kelvo_test_code.h"
#include "platform/com/class_table.h"
#include "platform/com/late_bound.h"

namespace kelvo {

namespace {

// A new option list of the host's class, created with its default
// interface and asked for OptionList.
com::Ptr<OptionList> newOptionList() {
  const auto created = com::Ptr<com::Unknown>::adopt(static_cast<com::Unknown*>(
      com::ClassTable::process().createInstance(CLSID_OptionList, IID_OptionListDefault)));
  return com::require<OptionList>(created);
}

void addOption(OptionList& list, com::Variant caption, std::string_view key) {
  com::Variant keyValue{key};
  list.AddOption(caption, keyValue);
}

void addTranslated(OptionList& list, std::string_view text, std::string_view key) {
  addOption(list, com::call(com::get(code().pluginHelper, "Translator"), "Translate", text), key);
}

}  // namespace

com::Ptr<OptionList> clsCommands::GetFirstOptions() {
  const com::Ptr<OptionList> list = newOptionList();
  addTranslated(*list, "Activate Function", "FUNCTION");
  addTranslated(*list, "List Select", "LISTSELECT");
  addTranslated(*list, "Change Value", "VALUE");
  return list;
}

com::Ptr<OptionList> clsCommands::GetSecondOptions(std::string& firstSelection) {
  const com::Ptr<OptionList> list = newOptionList();
  if (firstSelection == "FUNCTION") {
    addTranslated(*list, "an", "ON");
    addTranslated(*list, "aus", "OFF");
  } else if (firstSelection == "LISTSELECT") {
    addTranslated(*list, "n\u00e4chster", "NEXT");
    addTranslated(*list, "vorheriger", "PREVIOUS");
    for (std::string_view position : {"-----", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) {
      addOption(*list, com::Variant(position), position);
    }
  } else if (firstSelection == "VALUE") {
    addTranslated(*list, "1. Wert", "1.VALUE");
    addTranslated(*list, "2. Wert", "2.VALUE");
    addTranslated(*list, "3. Wert", "3.VALUE");
  } else {
    addTranslated(*list, "Setzen", "SET");
  }
  return list;
}

}  // namespace kelvo
