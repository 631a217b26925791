/*
 * Drives a module's properties from one table of names and forms, and keeps an ordered list of
 * options. bind walks the table to declare a getter and a setter for each property, and the setter
 * converts the value with asForm before the behaviour stores it. The C++ members of Face make the
 * same calls by name, so they meet the same conversion and the same log. The options are a plain
 * vector behind an index that counts from 1.
 */
#pragma once

// HostModuleInfo and OptionList by name and through their interfaces, for
// both hosts.
//
// The module-information properties stand in the interface's order, each
// with the form it is declared with. A behaviour keeps them as tagged values:
// `com::Variant property(name)` answers one (its unset value while nothing
// was put) and `setProperty(name, value)` keeps one, already converted to
// its form here. SubscribedMessages is the behaviour's own member.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "host_skeleton/host_object.h"

namespace kelvo {

// The form decides three things: the value read before a put, the conversion on a put, and whether
// the put is by value or by reference.
enum class PropertyForm { Text, Number, Flag, Object };

// name is a view and does not own its text; the table fills it from string literals, which live as
// long as the program.
struct ModuleInfoProperty {
  std::string_view name;
  PropertyForm form;
};

// bind declares the members in this order. The size is written out, so a new property needs it
// raised too: an extra entry does not compile, while a size too large leaves entries with an empty
// name. Each name must also match the string used in Face.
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
  // The search is linear, which is enough for 16 entries. The reference it leads to points into
  // the constant table and stays valid.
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
      // The value is an object holding a null pointer, not an empty variant, so the property keeps
      // its form even while unset.
      return com::Variant(com::Ptr<com::Unknown>());
  }
  // Reached only with a value outside the four enumerators, since each case returns.
  return com::Variant();
}

// The value as the property's declared form; fails as the conversion does.
inline com::Variant asForm(PropertyForm form, const com::Variant& v) {
  // Conversion happens on the way in, so whatever the caller passed, the behaviour stores one kind
  // of value per property.
  switch (form) {
    case PropertyForm::Text:
      return com::Variant(v.toText());
    case PropertyForm::Number:
      return com::Variant(v.toI4());
    case PropertyForm::Flag:
      return com::Variant::boolean(v.toBoolRaw());
    case PropertyForm::Object:
      return com::Variant::object(v.toObject());
  }
  return com::Variant();
}

template <>
struct HostMembers<HostModuleInfo> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    // One getter body serves all the properties: it asks the call for the member's name and hands
    // that to the behaviour.
    for (const ModuleInfoProperty& p : moduleInfoProperties) {
      d.get(p.name, [](B& b, com::Args& a) {
        a.expect(0);
        return b.property(a.member());
      });
      // The form is copied into the setter, which runs long after the loop. asForm runs before
      // setProperty, so a value that does not convert leaves the stored one untouched.
      auto setter = [form = p.form](B& b, com::Args& a) {
        a.expect(1);
        b.setProperty(a.member(), asForm(form, a[0]));
      };
      // Object properties are set by reference and the others by value. ToolWindow and
      // CommandServer in Face send PropertyPutRef to match.
      if (p.form == PropertyForm::Object) {
        d.putRef(p.name, setter);
      } else {
        d.put(p.name, setter);
      }
    }
    // Bound apart from the loop and without a setter: callers change the collection it answers,
    // not the property.
    d.get("SubscribedMessages", &B::SubscribedMessages);
  }

  template <class Core>
  class Face : public Core {
    using enum com::CallKind;

    // The three helpers differ only in the type the answer is converted to; each getter must use
    // the one that fits its form in the table.
    std::string text(std::string_view name) {
      return this->template call<std::string>(name, PropertyGet);
    }
    std::int32_t number(std::string_view name) {
      return this->template call<std::int32_t>(name, PropertyGet);
    }
    com::Bool16 flag(std::string_view name) {
      return this->template call<com::Bool16>(name, PropertyGet);
    }

   public:
    using Core::Core;

    // Each property is a pair of overloads: without an argument it reads, with one it puts.
    std::string Identifier() override { return text("Identifier"); }
    void Identifier(const std::string& v) override { this->call("Identifier", PropertyPut, v); }
    std::string Title() override { return text("Title"); }
    void Title(const std::string& v) override { this->call("Title", PropertyPut, v); }
    std::string Description() override { return text("Description"); }
    void Description(const std::string& v) override { this->call("Description", PropertyPut, v); }
    std::string Author() override { return text("Author"); }
    void Author(const std::string& v) override { this->call("Author", PropertyPut, v); }
    std::int32_t SettingA() override { return number("SettingA"); }
    void SettingA(std::int32_t v) override { this->call("SettingA", PropertyPut, v); }
    com::Bool16 SettingB() override { return flag("SettingB"); }
    void SettingB(com::Bool16 v) override { this->call("SettingB", PropertyPut, v); }
    std::int32_t SettingC() override { return number("SettingC"); }
    void SettingC(std::int32_t v) override { this->call("SettingC", PropertyPut, v); }
    std::int32_t ReservedA() override { return number("ReservedA"); }
    void ReservedA(std::int32_t v) override { this->call("ReservedA", PropertyPut, v); }
    std::string ShortName() override { return text("ShortName"); }
    void ShortName(const std::string& v) override { this->call("ShortName", PropertyPut, v); }
    com::Ptr<com::Unknown> ToolWindow() override {
      return this->template call<com::Ptr<com::Unknown>>("ToolWindow", PropertyGet);
    }
    // Must go as PropertyPutRef, because bind declares no plain put for an object property.
    void ToolWindow(const com::Ptr<com::Unknown>& v) override {
      this->call("ToolWindow", PropertyPutRef, v);
    }
    com::Bool16 SettingD() override { return flag("SettingD"); }
    void SettingD(com::Bool16 v) override { this->call("SettingD", PropertyPut, v); }
    // Stored as a general object like ToolWindow; the step to ICommandServer is made when the
    // answer is converted.
    com::Ptr<ICommandServer> CommandServer() override {
      return this->template call<com::Ptr<ICommandServer>>("CommandServer", PropertyGet);
    }
    void CommandServer(const com::Ptr<ICommandServer>& v) override {
      this->call("CommandServer", PropertyPutRef, v);
    }
    std::int32_t SettingE() override { return number("SettingE"); }
    void SettingE(std::int32_t v) override { this->call("SettingE", PropertyPut, v); }
    std::int32_t ReservedB() override { return number("ReservedB"); }
    void ReservedB(std::int32_t v) override { this->call("ReservedB", PropertyPut, v); }
    com::Bool16 SettingF() override { return flag("SettingF"); }
    void SettingF(com::Bool16 v) override { this->call("SettingF", PropertyPut, v); }
    com::Bool16 SettingG() override { return flag("SettingG"); }
    void SettingG(com::Bool16 v) override { this->call("SettingG", PropertyPut, v); }
    com::Ptr<com::ICollection> SubscribedMessages() override {
      return this->template call<com::Ptr<com::ICollection>>("SubscribedMessages", PropertyGet);
    }
  };
};

// Caption and Key are properties that take an index, so they are bound with get although they have
// an argument.
template <>
struct HostMembers<OptionList> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.method("AddOption", &B::AddOption);
    d.get("Count", &B::Count);
    d.get("Caption", &B::Caption);
    d.get("Key", &B::Key);
  }

  template <class Core>
  class Face : public Core {
    using enum com::CallKind;

   public:
    using Core::Core;

    // Both arguments go by reference because the interface declares them so, and they are written
    // back even if the behaviour leaves them alone, as StoredOptions does.
    void AddOption(com::Variant& caption, com::Variant& key) override {
      this->call("AddOption", Method, com::out(caption), com::out(key));
    }
    std::int32_t Count() override {
      return this->template call<std::int32_t>("Count", PropertyGet);
    }
    com::Variant Caption(std::int32_t index) override {
      return this->template call<com::Variant>("Caption", PropertyGet, index);
    }
    com::Variant Key(std::int32_t index) override {
      return this->template call<com::Variant>("Key", PropertyGet, index);
    }
  };
};

// An option as it was added: its caption and its key.
struct ListedOption {
  com::Variant caption;
  com::Variant key;
};

// The behaviour of a host's option list on the host's base `HostBase`: the
// options in the order they were added.
template <class HostBase>
class StoredOptions : public HostBase {
 public:
  using HostBase::HostBase;

  // For the host itself, without entering a call.
  const std::vector<ListedOption>& options() const { return options_; }
  void append(ListedOption option) { options_.push_back(std::move(option)); }

  // Stores copies and does not look for duplicates: adding the same key twice gives two options.
  void AddOption(com::Variant& caption, com::Variant& key) { options_.push_back({caption, key}); }
  std::int32_t Count() const { return static_cast<std::int32_t>(options_.size()); }
  // Returns a copy, so the answer stays good when a later AddOption makes the vector move its
  // items.
  com::Variant Caption(std::int32_t index) const { return option(index).caption; }
  com::Variant Key(std::int32_t index) const { return option(index).key; }

 private:
  // Indexes count from 1. With three options, 1 reads element 0 and 3 reads element 2, while 0 and
  // 4 throw. An empty list refuses every index, and its message names the range 1..0.
  const ListedOption& option(std::int32_t i) const {
    if (i < 1 || i > Count()) {
      throw com::Error(
          com::codes::subscriptOutOfRange,
          "option " + std::to_string(i) + " is outside 1.." + std::to_string(options_.size()));
    }
    return options_[static_cast<std::size_t>(i - 1)];
  }

  std::vector<ListedOption> options_;
};

// The option-list class is created with its default interface.
template <>
struct HostMembers<OptionListDefault> : HostMembers<OptionList> {};

}  // namespace kelvo
