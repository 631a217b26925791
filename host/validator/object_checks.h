#pragma once

// Level 3 of the catalogue: the plug-in object's members as the host calls
// them, object identity and reference counts, what is left when the host
// lets go, and silence after Term.

#include "host/validator/check.h"

namespace kelvo::validator {

void checkPluginMembers(const CheckContext& context);
void checkIdentity(const CheckContext& context);
void checkReferenceCounts(const CheckContext& context);
void checkReleaseAtEnd(const CheckContext& context);
void checkQuietAfterTerm(const CheckContext& context);

}  // namespace kelvo::validator
