/*
 * Connects two interfaces to the behaviours behind them in both directions. bind fills the
 * dispatch table that serves calls by name, and Face overrides the C++ members and sends each
 * through HostCore::call, which looks the same name up in that table. Both routes therefore end in
 * one logged call and one behaviour function. The strings in a bind and its Face have to agree,
 * and so do the call kinds.
 */
#pragma once

// HostCommand and CommandManager by name and through their interfaces, for
// both hosts. Every by-reference argument is written back as the call left it.

#include "core/host_api/commands.h"
#include "core/host_api/stream.h"
#include "host_skeleton/host_object.h"

namespace kelvo {

// A command's properties can only be read through this table, as no put is declared; Execute is
// its one method.
template <>
struct HostMembers<HostCommand> {
  // B is the host's behaviour and must have a function for every name listed here, or the table
  // does not compile.
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.get("Module", &B::Module);
    d.get("FirstSelection", &B::FirstSelection);
    d.get("SecondSelection", &B::SecondSelection);
    d.method("Execute", &B::Execute);
    d.get("Flags", &B::Flags);
    d.get("Value", &B::Value);
  }

  template <class Core>
  class Face : public Core {
    using enum com::CallKind;

   public:
    using Core::Core;

    std::string Module() override {
      return this->template call<std::string>("Module", PropertyGet);
    }
    std::string FirstSelection() override {
      return this->template call<std::string>("FirstSelection", PropertyGet);
    }
    std::string SecondSelection() override {
      return this->template call<std::string>("SecondSelection", PropertyGet);
    }
    // All four arguments go by reference. HostCore::call writes them back after the behaviour has
    // answered and before the logged call ends, so the caller's variables hold the new values on
    // return.
    void Execute(std::int32_t& value, std::int32_t& second, std::int32_t& third,
                 com::Ptr<IKelvoStream>& stream) override {
      this->call("Execute", Method, com::out(value), com::out(second), com::out(third),
                 com::out(stream));
    }
    std::uint8_t Flags() override {
      return this->template call<std::uint8_t>("Flags", PropertyGet);
    }
    std::int32_t Value() override {
      return this->template call<std::int32_t>("Value", PropertyGet);
    }
  };
};

// Same pattern as HostCommand, but most members are methods; ModuleCount is the only property.
template <>
struct HostMembers<CommandManager> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.method("SetupListView", &B::SetupListView);
    d.get("ModuleCount", &B::ModuleCount);
    d.method("ModuleName", &B::ModuleName);
    d.method("FirstOptions", &B::FirstOptions);
    d.method("SecondOptions", &B::SecondOptions);
    d.method("ListViewItemEvent", &B::ListViewItemEvent);
    d.method("ListViewTextEvent", &B::ListViewTextEvent);
    d.method("CreateCommand", &B::CreateCommand);
    d.method("FillListItem", &B::FillListItem);
  }

  template <class Core>
  class Face : public Core {
    using enum com::CallKind;

   public:
    using Core::Core;

    // Gives back two things: the result, which is converted first, and listView, which is written
    // back afterwards. If the result does not convert, listView is not written back.
    com::Variant SetupListView(com::Ptr<com::IDispatch>& listView) override {
      return this->template call<com::Variant>("SetupListView", Method, com::out(listView));
    }
    std::int32_t ModuleCount() override {
      return this->template call<std::int32_t>("ModuleCount", PropertyGet);
    }
    // Sent as Method because bind declares it with d.method, unlike the ModuleCount property
    // beside it.
    std::string ModuleName(std::int32_t index) override {
      return this->template call<std::string>("ModuleName", Method, index);
    }
    com::Variant FirstOptions(const std::string& module) override {
      return this->template call<com::Variant>("FirstOptions", Method, module);
    }
    com::Variant SecondOptions(const std::string& module, const std::string& first) override {
      return this->template call<com::Variant>("SecondOptions", Method, module, first);
    }
    // The command, the list view and the mode can each be replaced by the behaviour, so callers
    // should reread all three afterwards.
    void ListViewItemEvent(com::Ptr<HostCommand>& command, com::Ptr<com::IDispatch>& listView,
                           std::int32_t& mode) override {
      this->call("ListViewItemEvent", Method, com::out(command), com::out(listView),
                 com::out(mode));
    }
    void ListViewTextEvent(com::Ptr<HostCommand>& command, com::Ptr<com::IDispatch>& listView,
                           std::int32_t& mode) override {
      this->call("ListViewTextEvent", Method, com::out(command), com::out(listView),
                 com::out(mode));
    }
    // The arguments are passed by value and nothing is written back. The new object is answered as
    // com::Unknown, not as HostCommand, so a caller needs the command interface from it before
    // using its members.
    com::Ptr<com::Unknown> CreateCommand(const com::Variant& module,
                                         const com::Variant& firstSelection,
                                         const com::Variant& secondSelection, std::uint8_t flags,
                                         std::int32_t value) override {
      return this->template call<com::Ptr<com::Unknown>>(
          "CreateCommand", Method, module, firstSelection, secondSelection, flags, value);
    }
    // The row travels as com::Unknown, while the two event members above pass their list view as
    // com::IDispatch.
    void FillListItem(com::Ptr<HostCommand>& command, com::Ptr<com::Unknown>& row,
                      std::int32_t& mode) override {
      this->call("FillListItem", Method, com::out(command), com::out(row), com::out(mode));
    }
  };
};

}  // namespace kelvo
