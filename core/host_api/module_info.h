#pragma once

// The host's module-information object and its option list.

#include <cstdint>
#include <string>

#include "platform/com/collection_interface.h"

namespace kelvo {

struct ICommandServer;

// Class of the host's module-information object.
inline constexpr com::Guid CLSID_HostModuleInfo =
    com::Guid::parse("{89F7A844-50F6-4BC4-B950-8C49C3242067}");

// The module-information record. Its members are bound by their order; each
// property is a get and a put, in this order. ReservedA and ReservedB are
// the two properties the plug-in leaves at the host's defaults.
struct HostModuleInfo : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{CFE4666B-0ABF-433D-A051-6F38B237F340}");

  virtual std::string Identifier() = 0;
  virtual void Identifier(const std::string& value) = 0;
  virtual std::string Title() = 0;
  virtual void Title(const std::string& value) = 0;
  virtual std::string Description() = 0;
  virtual void Description(const std::string& value) = 0;
  virtual std::string Author() = 0;
  virtual void Author(const std::string& value) = 0;
  virtual std::int32_t SettingA() = 0;
  virtual void SettingA(std::int32_t value) = 0;
  virtual com::Bool16 SettingB() = 0;  // flag
  virtual void SettingB(com::Bool16 value) = 0;
  virtual std::int32_t SettingC() = 0;
  virtual void SettingC(std::int32_t value) = 0;
  virtual std::int32_t ReservedA() = 0;
  virtual void ReservedA(std::int32_t value) = 0;
  virtual std::string ShortName() = 0;
  virtual void ShortName(const std::string& value) = 0;
  // The tool window's own main interface; assigned by reference.
  virtual com::Ptr<com::Unknown> ToolWindow() = 0;
  virtual void ToolWindow(const com::Ptr<com::Unknown>& value) = 0;
  virtual com::Bool16 SettingD() = 0;  // flag
  virtual void SettingD(com::Bool16 value) = 0;
  virtual com::Ptr<ICommandServer> CommandServer() = 0;  // assigned by reference
  virtual void CommandServer(const com::Ptr<ICommandServer>& value) = 0;
  virtual std::int32_t SettingE() = 0;
  virtual void SettingE(std::int32_t value) = 0;
  virtual std::int32_t ReservedB() = 0;
  virtual void ReservedB(std::int32_t value) = 0;
  virtual com::Bool16 SettingF() = 0;  // flag
  virtual void SettingF(com::Bool16 value) = 0;
  virtual com::Bool16 SettingG() = 0;  // flag
  virtual void SettingG(com::Bool16 value) = 0;
  // Read-only: the collection the object owns; the plug-in appends its
  // message codes to it.
  virtual com::Ptr<com::ICollection> SubscribedMessages() = 0;

 protected:
  ~HostModuleInfo() = default;
};

// Class of the host's option list, with its default interface.
inline constexpr com::Guid CLSID_OptionList =
    com::Guid::parse("{026003C3-A245-45BF-B534-05E280B20142}");
inline constexpr com::Guid IID_OptionListDefault =
    com::Guid::parse("{5AA2B325-CF86-4354-A547-4AB9ED5AB042}");

// A list of (caption, key) options that a command server hands the host.
struct OptionList : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{2D53EB0A-0EA4-446A-9194-12CCAF420378}");

  // Both by reference; no result.
  virtual void AddOption(com::Variant& caption, com::Variant& key) = 0;
  virtual std::int32_t Count() = 0;
  virtual com::Variant Caption(std::int32_t index) = 0;  // 1-based
  virtual com::Variant Key(std::int32_t index) = 0;      // 1-based

 protected:
  ~OptionList() = default;
};

// The option-list class's default interface.
struct OptionListDefault : OptionList {
  using Base = OptionList;
  static constexpr com::Guid iid = IID_OptionListDefault;

 protected:
  ~OptionListDefault() = default;
};

}  // namespace kelvo
