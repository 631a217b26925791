#pragma once

// What --info prints for one plug-in: its module file, every property of
// its module information in the order the plug-in set them, "Name: value"
// one per line, then its subscribed codes on one line.
//
//   Module: /path/KelvoTest.so
//   Identifier: {b61b4c42-17ed-11da-94c7-00e08162165f}
//   Title: Plugin Test
//   ...
//   ToolWindow: (object)
//   SubscribedMessages: 9 15 3 22 ...

#include <ostream>

#include "host/plugin/plugin_driver.h"

namespace kelvo::host {

void printModuleReport(std::ostream& out, const PluginDriver& plugin);

}  // namespace kelvo::host
