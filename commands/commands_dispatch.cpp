// The command server's members by name, numbered in their declared order.

#include "commands/clsCommands.h"
#include "core/host_api/stream.h"

namespace kelvo {

const com::DispatchTable<clsCommands>& clsCommands::table() {
  using T = clsCommands;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    d.get("Name", &T::Name);
    d.method("GetFirstOptions", &T::GetFirstOptions);
    d.method("GetSecondOptions", &T::GetSecondOptions);
    d.method("ExecuteCommand", &T::ExecuteCommand);
    return d;
  }();
  return t;
}

}  // namespace kelvo
