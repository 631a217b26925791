#pragma once

// A host command, as CreateCommand or a scripted replacement hands it out.
// Its properties answer its fields; Execute is entered with its four
// by-reference arguments.

#include "core/host_api/commands.h"
#include "core/host_api/stream.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class RecordedCommand : public com::DispatchObject<RecordedCommand, HostCommand>,
                        public HostObject {
 public:
  RecordedCommand(std::shared_ptr<HostState> state, CommandData data);

  // For the test: the fields it was created with.
  const CommandData& data() const { return data_; }

  std::string Module() override;
  std::string FirstSelection() override;
  std::string SecondSelection() override;
  void Execute(std::int32_t& value, std::int32_t& second, std::int32_t& third,
               com::Ptr<IKelvoStream>& stream) override;
  std::uint8_t Flags() override;
  std::int32_t Value() override;

  static const com::DispatchTable<RecordedCommand>& table();

 private:
  com::Variant ownModule(com::Args& a);
  com::Variant ownFirstSelection(com::Args& a);
  com::Variant ownSecondSelection(com::Args& a);
  com::Variant ownExecute(com::Args& a);
  com::Variant ownFlags(com::Args& a);
  com::Variant ownValue(com::Args& a);

  CommandData data_;
};

}  // namespace kelvo::testing
