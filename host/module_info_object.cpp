/*
 * Keeps the properties a plug-in sets about itself. The typed members go through get and put to
 * self(), so they are logged, and the handlers in table() end in value and store, which work on
 * set_. The host calls value directly and so leaves no log entry. The subscribed messages live
 * apart from set_, in a logged collection of their own.
 */
#include "host/module_info_object.h"

#include <array>

#include "host/module_info_properties.h"

namespace kelvo::host {

using com::CallKind;
using com::Variant;

namespace {

// The value as the property's declared kind; fails as the conversion does.
Variant converted(PropertyForm form, const Variant& v) {
  // The cases cover the four forms; the empty value after the switch only serves a form outside
  // them.
  switch (form) {
    case PropertyForm::Text:
      return Variant(v.toText());
    case PropertyForm::Number:
      return Variant(v.toI4());
    case PropertyForm::Flag:
      return Variant::boolean(v.toBoolRaw());
    case PropertyForm::Object:
      return Variant::object(v.toObject());
  }
  return Variant();
}

}  // namespace

// The base is initialised before the member, so it must copy state; moving it there would leave
// the collection with a null pointer.
ModuleInfoObject::ModuleInfoObject(std::shared_ptr<HostState> state)
    : HostObject(state, "HostModuleInfo"),
      subscribed_(com::make<LoggedCollection>(std::move(state), "SubscribedMessages")) {}

Variant ModuleInfoObject::value(std::string_view property) const {
  const ModuleInfoProperty& p = moduleInfoProperty(property);
  for (const auto& [name, v] : set_) {
    if (name == p.name) return v;
  }
  return unsetValue(p.form);
}

void ModuleInfoObject::store(std::string_view property, const Variant& v) {
  const ModuleInfoProperty& p = moduleInfoProperty(property);
  // Converted before set_ is touched, so a value that cannot be converted leaves the earlier one
  // in place.
  Variant kept = converted(p.form, v);
  for (auto& [name, old] : set_) {
    if (name == p.name) {
      // Replaced where it stands to keep the order of first setting: Title, Author, then Title
      // again leaves Title first, with its new value.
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
  // Object properties must be put with PropertyPutRef, because table() registers their setter only
  // under that kind.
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
    for (const ModuleInfoProperty& p : moduleInfoProperties) {
      // One handler serves all the properties: it captures no name and asks a.member() which one
      // was called.
      d.get(p.name, [](T& m, com::Args& a) {
        a.expect(0);
        return m.value(a.member());
      });
      auto setter = [](T& m, com::Args& a) {
        a.expect(1);
        m.store(a.member(), a[0]);
      };
      if (p.form == PropertyForm::Object) {
        d.putRef(p.name, setter);
      } else {
        d.put(p.name, setter);
      }
    }
    // Has a getter but no setter here: a plug-in changes the collection's content and does not
    // replace the collection.
    d.get("SubscribedMessages", [](T& m, com::Args& a) {
      a.expect(0);
      return Variant(m.subscribed_);
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo::host
