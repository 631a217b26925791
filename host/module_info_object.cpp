#include "host/module_info_object.h"

#include <algorithm>
#include <array>

namespace kelvo::host {

using com::CallKind;
using com::Variant;

namespace {

enum class Form { Text, Number, Flag, Object };

struct Property {
  std::string_view name;
  Form form;
};

// In the interface's order.
constexpr std::array<Property, 16> properties{{
    {"Identifier", Form::Text},
    {"Title", Form::Text},
    {"Description", Form::Text},
    {"Author", Form::Text},
    {"SettingA", Form::Number},
    {"SettingB", Form::Flag},
    {"SettingC", Form::Number},
    {"ReservedA", Form::Number},
    {"ShortName", Form::Text},
    {"ToolWindow", Form::Object},
    {"SettingD", Form::Flag},
    {"CommandServer", Form::Object},
    {"SettingE", Form::Number},
    {"ReservedB", Form::Number},
    {"SettingF", Form::Flag},
    {"SettingG", Form::Flag},
}};

const Property& propertyNamed(std::string_view name) {
  const auto it = std::find_if(properties.begin(), properties.end(), [name](const Property& p) {
    return com::equalsIgnoreCase(p.name, name);
  });
  if (it == properties.end()) throw com::Error::memberNotFound(name);
  return *it;
}

Variant defaultOf(Form form) {
  switch (form) {
    case Form::Text:
      return Variant(std::string());
    case Form::Number:
      return Variant(std::int32_t{0});
    case Form::Flag:
      return Variant(false);
    case Form::Object:
      return Variant(com::Ptr<com::Unknown>());
  }
  return Variant();
}

// The value as the property's declared kind; fails as the conversion does.
Variant converted(Form form, const Variant& v) {
  switch (form) {
    case Form::Text:
      return Variant(v.toText());
    case Form::Number:
      return Variant(v.toI4());
    case Form::Flag:
      return Variant::boolean(v.toBoolRaw());
    case Form::Object:
      return Variant::object(v.toObject());
  }
  return Variant();
}

}  // namespace

ModuleInfoObject::ModuleInfoObject(std::shared_ptr<HostState> state)
    : HostObject(state, "HostModuleInfo"),
      subscribed_(com::make<LoggedCollection>(std::move(state), "SubscribedMessages")) {}

Variant ModuleInfoObject::value(std::string_view property) const {
  const Property& p = propertyNamed(property);
  for (const auto& [name, v] : set_) {
    if (name == p.name) return v;
  }
  return defaultOf(p.form);
}

com::Ptr<ICommandServer> ModuleInfoObject::commandServer() const {
  return objectAs<ICommandServer>(value("CommandServer"));
}

void ModuleInfoObject::store(std::string_view property, const Variant& v) {
  const Property& p = propertyNamed(property);
  Variant kept = converted(p.form, v);
  for (auto& [name, old] : set_) {
    if (name == p.name) {
      old = std::move(kept);
      return;
    }
  }
  set_.emplace_back(std::string(p.name), std::move(kept));
}

Variant ModuleInfoObject::get(std::string_view property) {
  return self(property, CallKind::PropertyGet);
}

void ModuleInfoObject::put(std::string_view property, Variant v, CallKind kind) {
  std::array<Variant, 1> args{std::move(v)};
  self(property, kind, args);
}

void ModuleInfoObject::ToolWindow(const com::Ptr<com::Unknown>& v) {
  put("ToolWindow", Variant::object(v), CallKind::PropertyPutRef);
}

com::Ptr<ICommandServer> ModuleInfoObject::CommandServer() {
  return objectAs<ICommandServer>(get("CommandServer"));
}

void ModuleInfoObject::CommandServer(const com::Ptr<ICommandServer>& v) {
  put("CommandServer", Variant(v), CallKind::PropertyPutRef);
}

com::Ptr<com::ICollection> ModuleInfoObject::SubscribedMessages() {
  return objectAs<com::ICollection>(get("SubscribedMessages"));
}

const com::DispatchTable<ModuleInfoObject>& ModuleInfoObject::table() {
  static const com::DispatchTable<ModuleInfoObject> t = [] {
    using T = ModuleInfoObject;
    com::DispatchTable<T> d;
    for (const Property& p : properties) {
      d.get(p.name, [](T& m, com::Args& a) {
        a.expect(0);
        return m.value(a.member());
      });
      auto setter = [](T& m, com::Args& a) {
        a.expect(1);
        m.store(a.member(), a[0]);
      };
      if (p.form == Form::Object) {
        d.putRef(p.name, setter);
      } else {
        d.put(p.name, setter);
      }
    }
    d.get("SubscribedMessages", [](T& m, com::Args& a) {
      a.expect(0);
      return Variant(m.subscribed_);
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo::host
