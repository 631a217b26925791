#pragma once

#include <string>

namespace kelvo {

// Tells the user in a box that the window `window` is not part of this
// build, for launcher buttons whose window has not been written yet.
void windowNotBuilt(const std::string& window);

}  // namespace kelvo
