/*
 * Writes a plug-in's module information as text, with one helper turning property values and
 * subscribed codes alike into words.
 */
#include "host/program/module_report.h"

namespace kelvo::host {

namespace {

std::string textOf(const com::Variant& value) {
  // An object is reported only as present or absent, so an empty one prints (none).
  if (value.deref().kind() == com::Variant::Kind::Object) {
    return value.toObject() ? "(object)" : "(none)";
  }
  return value.toText();
}

}  // namespace

void printModuleReport(std::ostream& out, const PluginDriver& plugin) {
  out << "Module: " << plugin.file() << '\n';
  for (const auto& [name, value] : plugin.moduleInfo()->setInOrder()) {
    out << name << ": " << textOf(value) << '\n';
  }
  out << "SubscribedMessages:";
  for (const com::Variant& code : plugin.moduleInfo()->subscribed()) out << ' ' << textOf(code);
  out << '\n';
}

}  // namespace kelvo::host
