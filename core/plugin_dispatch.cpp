// The plug-in's members by name. PluginName stands at its fixed dispatch id;
// the others are numbered in their declared order. Booleans answer as
// 16-bit booleans; by-reference arguments are read, never written.

#include "core/clsKelvoPlugIn.h"

namespace kelvo {

namespace {

using Table = com::DispatchTable<clsKelvoPlugIn>;

// A member without arguments that answers a 16-bit boolean.
Table::Handler flag(std::int16_t (clsKelvoPlugIn::*member)()) {
  return [member](clsKelvoPlugIn& p, com::Args& a) {
    a.expect(0);
    return com::Variant::boolean((p.*member)());
  };
}

com::Variant messageHandle(clsKelvoPlugIn& p, com::Args& a) {
  a.expect(3);
  std::int32_t msg = a[0].toI4();
  std::int32_t arg1 = a[1].toI4();
  std::int32_t arg2 = a[2].toI4();
  return com::Variant(p.MessageHandle(msg, arg1, arg2));
}

}  // namespace

const Table& clsKelvoPlugIn::table() {
  static const Table t = [] {
    Table d;
    d.get(
        "PluginName",
        [](clsKelvoPlugIn& p, com::Args& a) {
          a.expect(0);
          return com::Variant(p.PluginName());
        },
        DISPID_PluginName);
    d.method("Disable", flag(&clsKelvoPlugIn::Disable));
    d.method("Enable", flag(&clsKelvoPlugIn::Enable));
    d.method("Configure", flag(&clsKelvoPlugIn::Configure));
    // The helper is kept as the caller passed it; the two texts are not read.
    d.method("Init", [](clsKelvoPlugIn& p, com::Args& a) {
      a.expect(3);
      return com::Variant::boolean(p.init(com::Variant::object(a[2].toObject())));
    });
    d.method("MessageHandle", messageHandle);
    d.method("Term", flag(&clsKelvoPlugIn::Term));
    d.get("ModuleInfo", [](clsKelvoPlugIn& p, com::Args& a) {
      a.expect(0);
      return com::Variant(p.ModuleInfo());
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo
