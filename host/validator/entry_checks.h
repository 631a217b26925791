#pragma once

// Level 1 of the catalogue: the file, its entry points, registration, the
// class factory and DllCanUnloadNow.

#include "host/validator/check.h"

namespace kelvo::validator {

void checkLoadable(const CheckContext& context);
void checkEntryPoints(const CheckContext& context);
void checkRegister(const CheckContext& context);
void checkUnregisterRoundTrip(const CheckContext& context);
void checkClassFactory(const CheckContext& context);
void checkUnknownClass(const CheckContext& context);
void checkCanUnloadNow(const CheckContext& context);

}  // namespace kelvo::validator
