#pragma once

// The rig as a rig file (the format in host/README.md): fields at their
// defaults are left out. The text is read back with the rig file's own
// checks before anything is written, so a saved file always loads; a rig it
// would refuse (devices that share a channel, as discovery may find them)
// fails with that error and the file is left as it was.

#include <string>

#include <QByteArray>
#include <QJsonObject>

#include "host/rig/rig.h"

namespace kelvo::host {

QJsonObject rigObject(const Rig& rig);
QByteArray rigJson(const Rig& rig);
// Replaces the file as a whole or not at all (com::writeWholeFile); fails
// with a host error that names the file and the reason.
void writeRigFile(const Rig& rig, const std::string& path);
// The file written as the rig's is (the show file's writer too); a failure
// names the path and `what` ("the rig cannot be saved: ...").
void writeHostFile(const QByteArray& bytes, const std::string& path, const std::string& what);

}  // namespace kelvo::host
