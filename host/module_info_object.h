#pragma once

// The host's module-information object (class CLSID_HostModuleInfo), which a
// plug-in creates and fills in its ModuleInfo. Each property keeps the last
// value put, converted to its declared kind (text, 32-bit number, 16-bit
// flag, object); one never put reads as the host's default (empty text, 0,
// false, no object). The host reads what was set, in the order the plug-in
// first set each property, without entering a call.

#include <string>
#include <utility>
#include <vector>

#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "host/host_object.h"
#include "host/logged_collection.h"

namespace kelvo::host {

class ModuleInfoObject : public HostObject<ModuleInfoObject, HostModuleInfo> {
 public:
  explicit ModuleInfoObject(std::shared_ptr<HostState> state);

  // ---- For the host, without entering a call ----
  // (property, value) in the order each was first set.
  const std::vector<std::pair<std::string, com::Variant>>& setInOrder() const { return set_; }
  com::Variant value(std::string_view property) const;
  std::string shortName() const { return value("ShortName").toText(); }
  std::string title() const { return value("Title").toText(); }
  com::Ptr<com::Unknown> toolWindow() const { return value("ToolWindow").toObject(); }
  std::vector<com::Variant> subscribed() const { return subscribed_->contents(); }

  // ---- HostModuleInfo ----
  std::string Identifier() override { return get("Identifier").toText(); }
  void Identifier(const std::string& v) override { put("Identifier", com::Variant(v)); }
  std::string Title() override { return get("Title").toText(); }
  void Title(const std::string& v) override { put("Title", com::Variant(v)); }
  std::string Description() override { return get("Description").toText(); }
  void Description(const std::string& v) override { put("Description", com::Variant(v)); }
  std::string Author() override { return get("Author").toText(); }
  void Author(const std::string& v) override { put("Author", com::Variant(v)); }
  std::int32_t SettingA() override { return get("SettingA").toI4(); }
  void SettingA(std::int32_t v) override { put("SettingA", com::Variant(v)); }
  com::Bool16 SettingB() override { return get("SettingB").toBoolRaw(); }
  void SettingB(com::Bool16 v) override { put("SettingB", com::Variant::boolean(v)); }
  std::int32_t SettingC() override { return get("SettingC").toI4(); }
  void SettingC(std::int32_t v) override { put("SettingC", com::Variant(v)); }
  std::int32_t ReservedA() override { return get("ReservedA").toI4(); }
  void ReservedA(std::int32_t v) override { put("ReservedA", com::Variant(v)); }
  std::string ShortName() override { return get("ShortName").toText(); }
  void ShortName(const std::string& v) override { put("ShortName", com::Variant(v)); }
  com::Ptr<com::Unknown> ToolWindow() override { return get("ToolWindow").toObject(); }
  void ToolWindow(const com::Ptr<com::Unknown>& v) override;
  com::Bool16 SettingD() override { return get("SettingD").toBoolRaw(); }
  void SettingD(com::Bool16 v) override { put("SettingD", com::Variant::boolean(v)); }
  com::Ptr<ICommandServer> CommandServer() override;
  void CommandServer(const com::Ptr<ICommandServer>& v) override;
  std::int32_t SettingE() override { return get("SettingE").toI4(); }
  void SettingE(std::int32_t v) override { put("SettingE", com::Variant(v)); }
  std::int32_t ReservedB() override { return get("ReservedB").toI4(); }
  void ReservedB(std::int32_t v) override { put("ReservedB", com::Variant(v)); }
  com::Bool16 SettingF() override { return get("SettingF").toBoolRaw(); }
  void SettingF(com::Bool16 v) override { put("SettingF", com::Variant::boolean(v)); }
  com::Bool16 SettingG() override { return get("SettingG").toBoolRaw(); }
  void SettingG(com::Bool16 v) override { put("SettingG", com::Variant::boolean(v)); }
  com::Ptr<com::ICollection> SubscribedMessages() override;

  static const com::DispatchTable<ModuleInfoObject>& table();

 private:
  com::Variant get(std::string_view property);
  void put(std::string_view property, com::Variant v,
           com::CallKind kind = com::CallKind::PropertyPut);
  void store(std::string_view property, const com::Variant& v);

  std::vector<std::pair<std::string, com::Variant>> set_;
  com::Ptr<LoggedCollection> subscribed_;
};

}  // namespace kelvo::host
