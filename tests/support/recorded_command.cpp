#include "tests/support/recorded_command.h"

#include <array>

namespace kelvo::testing {

using com::CallKind;
using com::Variant;

RecordedCommand::RecordedCommand(std::shared_ptr<HostState> state, CommandData data)
    : HostObject(std::move(state), "HostCommand"), data_(std::move(data)) {
  attachLog(&state_->log, name_);
}

Variant RecordedCommand::ownModule(com::Args&) {
  return Variant(data_.module);
}
Variant RecordedCommand::ownFirstSelection(com::Args&) {
  return Variant(data_.firstSelection);
}
Variant RecordedCommand::ownSecondSelection(com::Args&) {
  return Variant(data_.secondSelection);
}
Variant RecordedCommand::ownExecute(com::Args&) {
  return Variant();
}
Variant RecordedCommand::ownFlags(com::Args&) {
  return Variant(data_.flags);
}
Variant RecordedCommand::ownValue(com::Args&) {
  return Variant(data_.value);
}

std::string RecordedCommand::Module() {
  return call(
      "Module", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownModule(a); },
      [](const Variant& r) { return r.toText(); });
}

std::string RecordedCommand::FirstSelection() {
  return call(
      "FirstSelection", CallKind::PropertyGet, {},
      [this](com::Args& a) { return ownFirstSelection(a); },
      [](const Variant& r) { return r.toText(); });
}

std::string RecordedCommand::SecondSelection() {
  return call(
      "SecondSelection", CallKind::PropertyGet, {},
      [this](com::Args& a) { return ownSecondSelection(a); },
      [](const Variant& r) { return r.toText(); });
}

void RecordedCommand::Execute(std::int32_t& value, std::int32_t& second, std::int32_t& third,
                              com::Ptr<IKelvoStream>& stream) {
  std::array<Variant, 4> values{Variant(value), Variant(second), Variant(third), Variant(stream)};
  std::array<Variant, 4> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2]), Variant::byRef(values[3])};
  call(
      "Execute", CallKind::Method, args, [this](com::Args& a) { return ownExecute(a); },
      [&](const Variant&) {
        value = values[0].toI4();
        second = values[1].toI4();
        third = values[2].toI4();
        stream = objectAs<IKelvoStream>(values[3]);
      });
}

std::uint8_t RecordedCommand::Flags() {
  return call(
      "Flags", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownFlags(a); },
      [](const Variant& r) { return r.toUI1(); });
}

std::int32_t RecordedCommand::Value() {
  return call(
      "Value", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownValue(a); },
      [](const Variant& r) { return r.toI4(); });
}

const com::DispatchTable<RecordedCommand>& RecordedCommand::table() {
  static const com::DispatchTable<RecordedCommand> t = [] {
    using T = RecordedCommand;
    com::DispatchTable<T> d;
    d.get("Module", byName<T>(0, 0, &T::ownModule));
    d.get("FirstSelection", byName<T>(0, 0, &T::ownFirstSelection));
    d.get("SecondSelection", byName<T>(0, 0, &T::ownSecondSelection));
    d.method("Execute", byName<T>(4, 4, &T::ownExecute));
    d.get("Flags", byName<T>(0, 0, &T::ownFlags));
    d.get("Value", byName<T>(0, 0, &T::ownValue));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
