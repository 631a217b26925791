#pragma once

// The host's module-information object (class CLSID_HostModuleInfo). Each
// property keeps the last value put; one never put reads as its kind's
// default (empty text, 0, false, no object). Text properties are entered as
// STR, numbers as I4, flags as BOOL, ToolWindow and CommandServer as OBJ.

#include <map>
#include <string>
#include <string_view>

#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "tests/support/recorded_collection.h"

namespace kelvo::testing {

class RecordedModuleInfo : public com::DispatchObject<RecordedModuleInfo, HostModuleInfo>,
                           public HostObject {
 public:
  explicit RecordedModuleInfo(std::shared_ptr<HostState> state);

  // For the test, without entering a call: the property's value (the last
  // one put, or its kind's default) and the collection's items.
  com::Variant value(std::string_view property) const;
  std::vector<com::Variant> subscribed() const { return subscribed_->contents(); }

  std::string Identifier() override { return text("Identifier"); }
  void Identifier(const std::string& v) override { put("Identifier", com::Variant(v)); }
  std::string Title() override { return text("Title"); }
  void Title(const std::string& v) override { put("Title", com::Variant(v)); }
  std::string Description() override { return text("Description"); }
  void Description(const std::string& v) override { put("Description", com::Variant(v)); }
  std::string Author() override { return text("Author"); }
  void Author(const std::string& v) override { put("Author", com::Variant(v)); }
  std::int32_t SettingA() override { return number("SettingA"); }
  void SettingA(std::int32_t v) override { put("SettingA", com::Variant(v)); }
  com::Bool16 SettingB() override { return flag("SettingB"); }
  void SettingB(com::Bool16 v) override { put("SettingB", com::Variant::boolean(v)); }
  std::int32_t SettingC() override { return number("SettingC"); }
  void SettingC(std::int32_t v) override { put("SettingC", com::Variant(v)); }
  std::int32_t ReservedA() override { return number("ReservedA"); }
  void ReservedA(std::int32_t v) override { put("ReservedA", com::Variant(v)); }
  std::string ShortName() override { return text("ShortName"); }
  void ShortName(const std::string& v) override { put("ShortName", com::Variant(v)); }
  com::Ptr<com::Unknown> ToolWindow() override;
  void ToolWindow(const com::Ptr<com::Unknown>& v) override;
  com::Bool16 SettingD() override { return flag("SettingD"); }
  void SettingD(com::Bool16 v) override { put("SettingD", com::Variant::boolean(v)); }
  com::Ptr<ICommandServer> CommandServer() override;
  void CommandServer(const com::Ptr<ICommandServer>& v) override;
  std::int32_t SettingE() override { return number("SettingE"); }
  void SettingE(std::int32_t v) override { put("SettingE", com::Variant(v)); }
  std::int32_t ReservedB() override { return number("ReservedB"); }
  void ReservedB(std::int32_t v) override { put("ReservedB", com::Variant(v)); }
  com::Bool16 SettingF() override { return flag("SettingF"); }
  void SettingF(com::Bool16 v) override { put("SettingF", com::Variant::boolean(v)); }
  com::Bool16 SettingG() override { return flag("SettingG"); }
  void SettingG(com::Bool16 v) override { put("SettingG", com::Variant::boolean(v)); }
  com::Ptr<com::ICollection> SubscribedMessages() override;

  static const com::DispatchTable<RecordedModuleInfo>& table();

 private:
  com::Variant ownGet(com::Args& a);
  com::Variant ownPut(com::Args& a);
  com::Variant ownSubscribed(com::Args& a);
  com::Variant get(std::string_view property);
  void put(std::string_view property, com::Variant v,
           com::CallKind kind = com::CallKind::PropertyPut);
  std::string text(std::string_view property);
  std::int32_t number(std::string_view property);
  com::Bool16 flag(std::string_view property);

  std::map<std::string, com::Variant, std::less<>> values_;
  com::Ptr<RecordedCollection> subscribed_;
};

}  // namespace kelvo::testing
