// The tool window's members by name: IKelvoTool's, then IExternalWindow's,
// numbered in that order.

#include "tool/KelvoTestMain.h"

namespace kelvo {

const com::DispatchTable<KelvoTestMain>& KelvoTestMain::table() {
  using T = KelvoTestMain;
  // The lambda runs once, on the first call, and the finished table is shared from then on.
  // Inserting an entry in the middle would shift the numbers of those after it.
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    d.method("ClearProjectData", &T::ClearProjectData);
    d.method("LoadProjectData", &T::LoadProjectData);
    d.method("SaveProjectData", &T::SaveProjectData);
    d.method("AskToSaveProjectData", &T::AskToSaveProjectData);
    d.put("ViewMode", &T::ViewMode);
    d.get("isOpen", &T::isOpen);
    d.method("loadWindow", &T::loadWindow);
    d.method("unloadWindow", &T::unloadWindow);
    d.method("hideWindow", &T::hideWindow);
    d.method("showWindow", &T::showWindow);
    // The two overloads share one name; the getter and setter parameter types pick the right one
    // for each.
    d.property("WindowState", &T::WindowState, &T::WindowState);
    return d;
  }();
  return t;
}

}  // namespace kelvo
