#pragma once

// The title of the host's own message boxes: the failures of its window's
// handlers and what its panels refuse. A recorded session tells them from a
// plug-in's boxes by this title.

namespace kelvo::host {

inline constexpr char boxTitle[] = "kelvo-host";

}  // namespace kelvo::host
