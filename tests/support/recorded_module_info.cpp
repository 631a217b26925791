#include "tests/support/recorded_module_info.h"

#include <array>

#include "host/module_info_properties.h"

namespace kelvo::testing {

using com::CallKind;
using com::Variant;

RecordedModuleInfo::RecordedModuleInfo(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "HostModuleInfo"),
      subscribed_(com::make<RecordedCollection>(state_, "SubscribedMessages")) {
  attachLog(&state_->log, name_);
}

Variant RecordedModuleInfo::value(std::string_view property) const {
  const host::ModuleInfoProperty& p = host::moduleInfoProperty(property);
  const auto it = values_.find(p.name);
  return it != values_.end() ? it->second : host::unsetValue(p.form);
}

Variant RecordedModuleInfo::ownGet(com::Args& a) {
  return value(a.member());
}

Variant RecordedModuleInfo::ownPut(com::Args& a) {
  values_[std::string(host::moduleInfoProperty(a.member()).name)] = a[0];
  return Variant();
}

Variant RecordedModuleInfo::ownSubscribed(com::Args&) {
  return Variant(subscribed_);
}

Variant RecordedModuleInfo::get(std::string_view property) {
  return call(
      property, CallKind::PropertyGet, {}, [this](com::Args& a) { return ownGet(a); },
      [](const Variant& r) { return r; });
}

void RecordedModuleInfo::put(std::string_view property, Variant v, CallKind kind) {
  std::array<Variant, 1> args{std::move(v)};
  call(property, kind, args, [this](com::Args& a) { return ownPut(a); });
}

std::string RecordedModuleInfo::text(std::string_view property) {
  return call(
      property, CallKind::PropertyGet, {}, [this](com::Args& a) { return ownGet(a); },
      [](const Variant& r) { return r.toText(); });
}

std::int32_t RecordedModuleInfo::number(std::string_view property) {
  return call(
      property, CallKind::PropertyGet, {}, [this](com::Args& a) { return ownGet(a); },
      [](const Variant& r) { return r.toI4(); });
}

com::Bool16 RecordedModuleInfo::flag(std::string_view property) {
  return call(
      property, CallKind::PropertyGet, {}, [this](com::Args& a) { return ownGet(a); },
      [](const Variant& r) { return com::Bool16::fromRaw(r.toI2()); });
}

com::Ptr<com::Unknown> RecordedModuleInfo::ToolWindow() {
  return get("ToolWindow").toObject();
}

void RecordedModuleInfo::ToolWindow(const com::Ptr<com::Unknown>& v) {
  put("ToolWindow", Variant(v), CallKind::PropertyPutRef);
}

com::Ptr<ICommandServer> RecordedModuleInfo::CommandServer() {
  return call(
      "CommandServer", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownGet(a); },
      [](const Variant& r) { return objectAs<ICommandServer>(r); });
}

void RecordedModuleInfo::CommandServer(const com::Ptr<ICommandServer>& v) {
  put("CommandServer", Variant(v), CallKind::PropertyPutRef);
}

com::Ptr<com::ICollection> RecordedModuleInfo::SubscribedMessages() {
  return call(
      "SubscribedMessages", CallKind::PropertyGet, {},
      [this](com::Args& a) { return ownSubscribed(a); },
      [](const Variant& r) { return objectAs<com::ICollection>(r); });
}

const com::DispatchTable<RecordedModuleInfo>& RecordedModuleInfo::table() {
  static const com::DispatchTable<RecordedModuleInfo> t = [] {
    using T = RecordedModuleInfo;
    com::DispatchTable<T> d;
    for (const host::ModuleInfoProperty& p : host::moduleInfoProperties) {
      d.get(p.name, byName<T>(0, 0, &T::ownGet));
      const auto put = byName<T>(1, 1, &T::ownPut);
      const auto setter = [put](T& self, com::Args& a) { put(self, a); };
      if (p.form == host::PropertyForm::Object) {
        d.putRef(p.name, setter);
      } else {
        d.put(p.name, setter);
      }
    }
    d.get("SubscribedMessages", byName<T>(0, 0, &T::ownSubscribed));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
