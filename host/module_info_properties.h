#pragma once

// The properties of the host's module-information interface (HostModuleInfo)
// in the interface's order, each with the form it is declared with, and what
// a property reads as before anything was put. The reference host and the
// tests' recording host both implement the interface from this one list.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"

namespace kelvo::host {

enum class PropertyForm { Text, Number, Flag, Object };

struct ModuleInfoProperty {
  std::string_view name;
  PropertyForm form;
};

inline constexpr std::array<ModuleInfoProperty, 16> moduleInfoProperties{{
    {"Identifier", PropertyForm::Text},
    {"Title", PropertyForm::Text},
    {"Description", PropertyForm::Text},
    {"Author", PropertyForm::Text},
    {"SettingA", PropertyForm::Number},
    {"SettingB", PropertyForm::Flag},
    {"SettingC", PropertyForm::Number},
    {"ReservedA", PropertyForm::Number},
    {"ShortName", PropertyForm::Text},
    {"ToolWindow", PropertyForm::Object},
    {"SettingD", PropertyForm::Flag},
    {"CommandServer", PropertyForm::Object},
    {"SettingE", PropertyForm::Number},
    {"ReservedB", PropertyForm::Number},
    {"SettingF", PropertyForm::Flag},
    {"SettingG", PropertyForm::Flag},
}};

// The property of that name, ignoring letter case; any other name fails
// with the member-not-found error.
inline const ModuleInfoProperty& moduleInfoProperty(std::string_view name) {
  const auto it = std::find_if(
      moduleInfoProperties.begin(), moduleInfoProperties.end(),
      [name](const ModuleInfoProperty& p) { return com::equalsIgnoreCase(p.name, name); });
  if (it == moduleInfoProperties.end()) throw com::Error::memberNotFound(name);
  return *it;
}

// What a property of that form reads as before anything was put: an empty
// text, 0, false or no object.
inline com::Variant unsetValue(PropertyForm form) {
  switch (form) {
    case PropertyForm::Text:
      return com::Variant(std::string());
    case PropertyForm::Number:
      return com::Variant(std::int32_t{0});
    case PropertyForm::Flag:
      return com::Variant(false);
    case PropertyForm::Object:
      return com::Variant(com::Ptr<com::Unknown>());
  }
  return com::Variant();
}

}  // namespace kelvo::host
