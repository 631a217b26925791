#pragma once

#include <string>

#include "platform/com/registry.h"

namespace kelvo {

// Enters the plug-in class with its module path, its programmatic id and
// the module's type library in the registry, then saves it.
void registerServer(com::Registry& registry, const std::string& modulePath);

// Removes what registerServer entered, then saves the registry. Entries of
// other classes and other versions of the type library stay.
void unregisterServer(com::Registry& registry);

}  // namespace kelvo
