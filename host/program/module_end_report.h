#pragma once

// A module that ends the host process says who it was: when a module's
// code calls exit(), aborts or dies of a fatal signal while the host is in
// one of its members (host/state/module_call.h), one line names the module
// and the member before the process ends with its usual status.

namespace kelvo::host {

// Installs the handlers (fatal signals, on a stack of their own, and an
// exit handler) for the rest of the process's life. Fails with com::Error
// when the system refuses one.
void reportModuleEnds();

}  // namespace kelvo::host
