#pragma once

#include <functional>
#include <string>

#include "platform/com/export.h"

namespace kelvo::forms {

// Runs an event handler. A failure ends it at that step (what was done stays
// done) and is shown in a message box with its description, under the
// module's box title; the event loop and the host go on. Returns false on failure.
// The handler runs in a call context of its own (com::CallContext).
KELVO_FORMS_API bool guard(const std::function<void()>& handler) noexcept;
// The same under a box title of the caller's own, for windows that are not
// the module's: their box shows the error icon, and `failed`, when given, is
// told the description once the box is closed (a status bar's note).
KELVO_FORMS_API bool guard(const std::function<void()>& handler, const std::string& boxTitle,
                           const std::function<void(const std::string&)>& failed = {}) noexcept;

}  // namespace kelvo::forms
