#pragma once

// The plug-in's members by name: each member of the host's table
// (host/plugin/plugin_members.h) on one of the plug-in's interfaces whose
// name the interface's IDispatch knows must be taken by its Invoke, and a
// read must answer as it does through the interface. Members a check
// cannot call twice where it stands are left out: Init, Term, Enable,
// Disable and Configure (the plug-in's life, and a dialog), and the command
// server's GetSecondOptions and ExecuteCommand (texts only the server
// knows, and commands that act).

#include "host/plugin/plugin_driver.h"
#include "host/plugin/plugin_members.h"
#include "host/validator/check.h"

namespace kelvo::validator {

// Calls by name each such member of the interface `face` of the plug-in as
// the driver has it now (the tool window's members with the window shown);
// a face the plug-in has not is passed over.
void expectMembersByName(const CheckContext& context, host::PluginDriver& plugin,
                         host::PluginFace face);

}  // namespace kelvo::validator
