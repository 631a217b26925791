#pragma once

// The host's option list (class CLSID_OptionList): a command server creates
// one with its default interface, asks it for OptionList and adds its
// (caption, key) options in order.

#include <vector>

#include "core/host_api/module_info.h"
#include "host/host_object.h"

namespace kelvo::host {

// The option-list class's default interface.
struct OptionListDefault : OptionList {
  using Base = OptionList;
  static constexpr com::Guid iid = IID_OptionListDefault;

 protected:
  ~OptionListDefault() = default;
};

struct Option {
  com::Variant caption;
  com::Variant key;
};

class OptionListObject : public HostObject<OptionListObject, OptionListDefault> {
 public:
  explicit OptionListObject(std::shared_ptr<HostState> state);

  // For the host, without entering a call.
  const std::vector<Option>& options() const { return options_; }
  void append(Option option) { options_.push_back(std::move(option)); }

  void AddOption(com::Variant& caption, com::Variant& key) override;
  std::int32_t Count() override;
  com::Variant Caption(std::int32_t index) override;
  com::Variant Key(std::int32_t index) override;

  static const com::DispatchTable<OptionListObject>& table();

 private:
  const Option& option(const com::Variant& index) const;

  std::vector<Option> options_;
};

// The options of a host option list that a value refers to; nothing when
// it refers to none.
const std::vector<Option>* optionsOf(const com::Variant& value);

}  // namespace kelvo::host
