// The tool window's members by name: IKelvoTool's, then IExternalWindow's,
// numbered in that order. Booleans answer as 16-bit booleans.

#include "tool/KelvoTestMain.h"

namespace kelvo {

namespace {

using Table = com::DispatchTable<KelvoTestMain>;

// A member without arguments or result.
Table::Handler announce(void (KelvoTestMain::*member)()) {
  return [member](KelvoTestMain& w, com::Args& a) {
    a.expect(0);
    (w.*member)();
    return com::Variant();
  };
}

// A member without arguments that answers a 16-bit boolean.
Table::Handler flag(std::int16_t (KelvoTestMain::*member)()) {
  return [member](KelvoTestMain& w, com::Args& a) {
    a.expect(0);
    return com::Variant::boolean((w.*member)());
  };
}

}  // namespace

const Table& KelvoTestMain::table() {
  static const Table t = [] {
    Table d;
    d.method("ClearProjectData", announce(&KelvoTestMain::ClearProjectData));
    d.method("LoadProjectData", announce(&KelvoTestMain::LoadProjectData));
    d.method("SaveProjectData", announce(&KelvoTestMain::SaveProjectData));
    d.method("AskToSaveProjectData", flag(&KelvoTestMain::AskToSaveProjectData));
    d.put("ViewMode", [](KelvoTestMain& w, com::Args& a) {
      a.expect(1);
      w.ViewMode(a[0].toI4());
    });
    d.get("isOpen", flag(&KelvoTestMain::isOpen));
    d.method("loadWindow", flag(&KelvoTestMain::loadWindow));
    d.method("unloadWindow", flag(&KelvoTestMain::unloadWindow));
    d.method("hideWindow", flag(&KelvoTestMain::hideWindow));
    d.method("showWindow", flag(&KelvoTestMain::showWindow));
    d.get("WindowState", [](KelvoTestMain& w, com::Args& a) {
      a.expect(0);
      return com::Variant(w.WindowState());
    });
    d.put("WindowState", [](KelvoTestMain& w, com::Args& a) {
      a.expect(1);
      w.WindowState(a[0].toI4());
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo
