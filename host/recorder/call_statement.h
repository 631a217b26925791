#pragma once

// A call of the host into the plug-in as the scenario statement that makes
// it: "plugin Init", "window WindowState 2", "server GetSecondOptions \"a\"".

#include <span>
#include <string>
#include <string_view>

#include "platform/com/dispatch_interface.h"
#include "platform/com/variant.h"

namespace kelvo::recorder {

// Empty for a call the language cannot make (a member not in the table of
// host/plugin/plugin_members.h).
std::string callStatement(std::string_view object, std::string_view member, com::CallKind kind,
                          std::span<const com::Variant> args);

}  // namespace kelvo::recorder
