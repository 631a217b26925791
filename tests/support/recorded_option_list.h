#pragma once

// The host's option list (class CLSID_OptionList), created with its default
// interface and asked for OptionList. It keeps every option added, in order.

#include "host_skeleton/module_info_members.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

using RecordedOption = ListedOption;

class RecordedOptionList final
    : public HostObject<StoredOptions<RecordedBehaviour>, OptionListDefault> {
  using Face = HostObject<StoredOptions<RecordedBehaviour>, OptionListDefault>;

 public:
  using Face::Face;
};

}  // namespace kelvo::testing
