/*
 * Splices the caller's text unchanged into one fixed message-box sentence.
 */
#include "tool/window_not_built.h"

#include "platform/forms/message_box.h"

namespace kelvo {

void windowNotBuilt(const std::string& window) {
  // An empty name leaves two adjacent spaces.
  forms::messageBox("The window " + window + " is not part of this build.");
}

}  // namespace kelvo
