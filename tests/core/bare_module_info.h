/*
 * Stores what is put through HostModuleInfo and hands it back, with no conversion beyond the
 * Boolean members, whose values share an integer array with the numbers. BareModuleInfoClass
 * places a factory for it in the process-wide class table under CLSID_HostModuleInfo, so a lookup
 * of that id there leads to a fresh object per creation. Only the typed methods work: lookup and
 * invocation through the dispatch face throw.
 */
#pragma once

// A host module-information class that records nothing: it keeps what is
// put and owns its collection, so reading the module information many
// times costs only the objects themselves. Registered in the class table
// for its lifetime, in place of a recording host.

#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "platform/com/class_table.h"
#include "platform/com/collection.h"
#include "platform/com/error.h"
#include "platform/com/object.h"

namespace kelvo::testing {

class BareModuleInfo final : public com::Object<HostModuleInfo> {
 public:
  // Refuses every name, so a late-bound caller already fails at the lookup and gets no id to
  // invoke.
  com::DispId idOfName(std::string_view name) override { throw com::Error::memberNotFound(name); }
  com::Variant invoke(com::DispId id, com::CallKind, std::span<com::Variant>) override {
    throw com::Error::memberNotFound("#" + std::to_string(id));
  }
  // Must not throw because it is noexcept, so it answers an empty view where its two neighbours
  // raise an error.
  std::string_view nameOf(com::DispId) noexcept override { return {}; }

  std::string Identifier() override { return texts_[0]; }
  void Identifier(const std::string& v) override { texts_[0] = v; }
  std::string Title() override { return texts_[1]; }
  void Title(const std::string& v) override { texts_[1] = v; }
  std::string Description() override { return texts_[2]; }
  void Description(const std::string& v) override { texts_[2] = v; }
  std::string Author() override { return texts_[3]; }
  void Author(const std::string& v) override { texts_[3] = v; }
  std::int32_t SettingA() override { return numbers_[0]; }
  void SettingA(std::int32_t v) override { numbers_[0] = v; }
  com::Bool16 SettingB() override {
    // The slot is 32 bits wide but the type holds 16, so the value is narrowed and rebuilt from
    // its raw form; -1 stays -1 on the way. The other Boolean members do the same.
    return com::Bool16::fromRaw(static_cast<std::int16_t>(numbers_[1]));
  }
  void SettingB(com::Bool16 v) override { numbers_[1] = v; }
  std::int32_t SettingC() override { return numbers_[2]; }
  void SettingC(std::int32_t v) override { numbers_[2] = v; }
  std::int32_t ReservedA() override { return numbers_[3]; }
  void ReservedA(std::int32_t v) override { numbers_[3] = v; }
  std::string ShortName() override { return texts_[4]; }
  void ShortName(const std::string& v) override { texts_[4] = v; }
  com::Ptr<com::Unknown> ToolWindow() override { return tool_; }
  void ToolWindow(const com::Ptr<com::Unknown>& v) override { tool_ = v; }
  com::Bool16 SettingD() override {
    return com::Bool16::fromRaw(static_cast<std::int16_t>(numbers_[4]));
  }
  void SettingD(com::Bool16 v) override { numbers_[4] = v; }
  com::Ptr<ICommandServer> CommandServer() override { return server_; }
  void CommandServer(const com::Ptr<ICommandServer>& v) override { server_ = v; }
  std::int32_t SettingE() override { return numbers_[5]; }
  void SettingE(std::int32_t v) override { numbers_[5] = v; }
  std::int32_t ReservedB() override { return numbers_[6]; }
  void ReservedB(std::int32_t v) override { numbers_[6] = v; }
  com::Bool16 SettingF() override {
    return com::Bool16::fromRaw(static_cast<std::int16_t>(numbers_[7]));
  }
  void SettingF(com::Bool16 v) override { numbers_[7] = v; }
  com::Bool16 SettingG() override {
    return com::Bool16::fromRaw(static_cast<std::int16_t>(numbers_[8]));
  }
  void SettingG(com::Bool16 v) override { numbers_[8] = v; }
  // Each call answers the same collection, so codes added through one returned pointer are seen
  // through the next. There is no put for it.
  com::Ptr<com::ICollection> SubscribedMessages() override { return subscribed_; }

 private:
  std::string texts_[5];
  // Numbers and Booleans share this array by fixed index: 0 to 2 are SettingA to SettingC, 3
  // ReservedA, 4 SettingD, 5 SettingE, 6 ReservedB, 7 SettingF and 8 SettingG. A new member needs
  // a free index and a larger array. The zero fill makes a member that was not put read as 0.
  std::int32_t numbers_[9] = {};
  com::Ptr<com::Unknown> tool_;
  com::Ptr<ICommandServer> server_;
  com::Ptr<com::ICollection> subscribed_ = com::make<com::Collection>();
};

class BareModuleInfoClass {
 public:
  BareModuleInfoClass() {
    com::ClassTable::process().registerClass(CLSID_HostModuleInfo,
                                             [] { return com::make<BareModuleInfo>(); });
  }
  ~BareModuleInfoClass() { com::ClassTable::process().unregisterClass(CLSID_HostModuleInfo); }
  // A copy would unregister the class id in its destructor while the first object still counts on
  // it.
  BareModuleInfoClass(const BareModuleInfoClass&) = delete;
  BareModuleInfoClass& operator=(const BareModuleInfoClass&) = delete;
};

}  // namespace kelvo::testing
