#pragma once

// The rig as JSON text: the embedded default rig and rig files given with
// --rig (the format is in host/README.md). Everything is checked before a rig
// is used; a bad one is refused with a host error that names the source, the
// place (line and column for bad JSON, the field for a bad value) and what
// is wrong, e.g. "rig.json: devices[2].start: 0 is outside 1..1024". A
// field given twice in one object is refused like a misspelt one.

#include <string>

#include <QByteArray>

#include "host/rig/json_field.h"
#include "host/rig/rig.h"

namespace kelvo::host {

// A rig that patches every channel of the universe is some hundred
// kilobytes; a larger file is refused unread, and so is anything that is not
// a regular file (a FIFO would block, a device such as /dev/zero never end).
inline constexpr qint64 maxRigFileBytes = 4 * 1024 * 1024;

Rig parseRig(const QByteArray& json, const std::string& source);
// The rig of an object that holds "devices" and nothing else, as a rig file's
// top does and a show file's "rig".
Rig readRig(const JsonField& rig);
Rig readRigFile(const std::string& path);
// The rig the host starts with.
Rig defaultRig();

}  // namespace kelvo::host
