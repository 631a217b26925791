// The command server's members by name, numbered in their declared order.
// By-reference arguments are read, never written.

#include "commands/clsCommands.h"
#include "core/host_api/stream.h"

namespace kelvo {

const com::DispatchTable<clsCommands>& clsCommands::table() {
  using Table = com::DispatchTable<clsCommands>;
  static const Table t = [] {
    Table d;
    d.get("Name", [](clsCommands& s, com::Args& a) {
      a.expect(0);
      return com::Variant(s.Name());
    });
    d.method("GetFirstOptions", [](clsCommands& s, com::Args& a) {
      a.expect(0);
      return com::Variant(s.GetFirstOptions());
    });
    d.method("GetSecondOptions", [](clsCommands& s, com::Args& a) {
      a.expect(1);
      std::string firstSelection = a[0].toText();
      return com::Variant(s.GetSecondOptions(firstSelection));
    });
    d.method("ExecuteCommand", [](clsCommands& s, com::Args& a) {
      a.expect(5);
      std::string firstSelection = a[0].toText();
      std::string secondSelection = a[1].toText();
      std::int32_t newValue = a[2].toI4();
      return s.ExecuteCommand(firstSelection, secondSelection, newValue,
                              com::query<IKelvoStream>(a[3].toObject()), a[4].toObject());
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo
