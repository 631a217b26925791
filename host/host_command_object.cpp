/*
 * Gives plug-ins a command whose stored fields they can read and which they can run. The
 * interface's own members do no work themselves: they call self(), which looks the member up in
 * table() and enters the call in the log, and the table's handlers then read fields_ or call
 * runCommand. A handler must therefore not call the interface members, or the call would be
 * entered twice.
 */
#include "host/host_command_object.h"

#include <array>

namespace kelvo::host {

using com::CallKind;
using com::Variant;

HostCommandObject::HostCommandObject(std::shared_ptr<HostState> state, CommandFields fields)
    : HostObject(std::move(state), "HostCommand"), fields_(std::move(fields)) {}

std::string HostCommandObject::Module() {
  return self("Module", CallKind::PropertyGet).toText();
}
std::string HostCommandObject::FirstSelection() {
  return self("FirstSelection", CallKind::PropertyGet).toText();
}
std::string HostCommandObject::SecondSelection() {
  return self("SecondSelection", CallKind::PropertyGet).toText();
}
std::uint8_t HostCommandObject::Flags() {
  return self("Flags", CallKind::PropertyGet).toUI1();
}
std::int32_t HostCommandObject::Value() {
  return self("Value", CallKind::PropertyGet).toI4();
}

// Wraps the four arguments as references to local variants, the form a call by name can also use.
// The table's handler only reads them, so the caller's variables keep their values.
void HostCommandObject::Execute(std::int32_t& value, std::int32_t& second, std::int32_t& third,
                                com::Ptr<IKelvoStream>& stream) {
  std::array<Variant, 4> values{Variant(value), Variant(second), Variant(third), Variant(stream)};
  std::array<Variant, 4> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2]), Variant::byRef(values[3])};
  self("Execute", CallKind::Method, args);
}

const com::DispatchTable<HostCommandObject>& HostCommandObject::table() {
  // Built once, on the first call, and shared by all objects; the handlers capture nothing and
  // receive their object as c.
  static const com::DispatchTable<HostCommandObject> t = [] {
    using T = HostCommandObject;
    com::DispatchTable<T> d;
    d.get("Module", [](T& c, com::Args& a) {
      a.expect(0);
      return Variant(c.fields_.module);
    });
    d.get("FirstSelection", [](T& c, com::Args& a) {
      a.expect(0);
      return Variant(c.fields_.firstSelection);
    });
    d.get("SecondSelection", [](T& c, com::Args& a) {
      a.expect(0);
      return Variant(c.fields_.secondSelection);
    });
    d.method("Execute", [](T& c, com::Args& a) {
      a.expect(3, 4);
      // The stream may be left out or passed as missing; both give a null pointer, as does an
      // empty value through objectAs.
      const auto stream = a.size() > 3 && !a[3].isMissing() ? objectAs<IKelvoStream>(a[3])
                                                            : com::Ptr<IKelvoStream>();
      // The first argument is passed beside the stored fields and does not replace their value.
      runCommand(*c.state_, c.fields_, a[0].toI4(), a[1].toI4(), a[2].toI4(), stream);
      return Variant();
    });
    d.get("Flags", [](T& c, com::Args& a) {
      a.expect(0);
      return Variant(c.fields_.flags);
    });
    d.get("Value", [](T& c, com::Args& a) {
      a.expect(0);
      return Variant(c.fields_.value);
    });
    return d;
  }();
  return t;
}

CommandFields fieldsOf(const com::Ptr<HostCommand>& command) {
  if (!command) return {};
  // Reading the fields directly skips self(), so the host's own look at a command leaves no entry
  // in the call log.
  if (auto* own = dynamic_cast<HostCommandObject*>(command.get())) return own->fields();
  // The braces fix the order of these calls from left to right.
  return {command->Module(), command->FirstSelection(), command->SecondSelection(),
          command->Flags(), command->Value()};
}

}  // namespace kelvo::host
