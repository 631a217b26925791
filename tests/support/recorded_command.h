#pragma once

// A host command, as CreateCommand or a scripted replacement hands it out.
// Its properties answer its fields; Execute is entered with its four
// by-reference arguments and leaves them as they are.

#include "host_skeleton/command_members.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class CommandDefaults : public RecordedBehaviour {
 public:
  CommandDefaults(std::shared_ptr<HostState> state, CommandData data);

  // For the test: the fields it was created with.
  const CommandData& data() const { return data_; }

  std::string Module() const { return data_.module; }
  std::string FirstSelection() const { return data_.firstSelection; }
  std::string SecondSelection() const { return data_.secondSelection; }
  void Execute(std::int32_t&, std::int32_t&, std::int32_t&, com::Ptr<IKelvoStream>&) {}
  std::uint8_t Flags() const { return data_.flags; }
  std::int32_t Value() const { return data_.value; }

 private:
  CommandData data_;
};

class RecordedCommand final : public HostObject<CommandDefaults, HostCommand> {
  using Face = HostObject<CommandDefaults, HostCommand>;

 public:
  using Face::Face;
};

}  // namespace kelvo::testing
