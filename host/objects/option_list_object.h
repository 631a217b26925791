#pragma once

// The host's option list (class CLSID_OptionList): a command server creates
// one with its default interface, asks it for OptionList and adds its
// (caption, key) options in order.

#include <vector>

#include "host/objects/host_behaviour.h"
#include "host_skeleton/module_info_members.h"

namespace kelvo::host {

using Option = ListedOption;
using OptionListObject = HostObject<StoredOptions<HostBehaviour>, OptionListDefault>;

// The options of a host option list that a value refers to; nothing when
// it refers to none.
const std::vector<Option>* optionsOf(const com::Variant& value);

}  // namespace kelvo::host
