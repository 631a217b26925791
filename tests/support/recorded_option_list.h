#pragma once

// The host's option list (class CLSID_OptionList), created with its default
// interface and asked for OptionList. It keeps every option added, in order.

#include <vector>

#include "core/host_api/module_info.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

// The option-list class's default interface.
struct OptionListDefault : OptionList {
  using Base = OptionList;
  static constexpr com::Guid iid = IID_OptionListDefault;

 protected:
  ~OptionListDefault() = default;
};

struct RecordedOption {
  com::Variant caption, key;
};

class RecordedOptionList : public com::DispatchObject<RecordedOptionList, OptionListDefault>,
                           public HostObject {
 public:
  explicit RecordedOptionList(std::shared_ptr<HostState> state);

  // For the test: the options added, without entering a call.
  const std::vector<RecordedOption>& options() const { return options_; }

  void AddOption(com::Variant& caption, com::Variant& key) override;
  std::int32_t Count() override;
  com::Variant Caption(std::int32_t index) override;
  com::Variant Key(std::int32_t index) override;

  static const com::DispatchTable<RecordedOptionList>& table();

 private:
  com::Variant ownAddOption(com::Args& a);
  com::Variant ownCount(com::Args& a);
  com::Variant ownCaption(com::Args& a);
  com::Variant ownKey(com::Args& a);
  const RecordedOption& option(const com::Variant& index) const;

  std::vector<RecordedOption> options_;
};

}  // namespace kelvo::testing
