#pragma once

// Whether an object still lives after a Release that should have left it
// references: asked in a throwaway fork of the check's process, so that an
// object its Release deleted too early (whose memory the allocator has
// taken back and written its own links into) crashes only the probe.

#include <optional>
#include <string>

#include "platform/com/unknown.h"

namespace kelvo::validator {

// Nothing when `object` still answers QueryInterface(IUnknown) with
// `identity`; otherwise what the probe saw ("ended with signal 11
// (Segmentation fault)", "answered another IUnknown", or under the address
// sanitizer, which reports the read of freed memory, "ended with exit
// status 1").
std::optional<std::string> deadAfterRelease(com::Unknown& object, const com::Unknown* identity);

}  // namespace kelvo::validator
