#pragma once

// A show as a show file: UTF-8 JSON, versioned, its format in
// host/README.md (Show file). Read with the rig file's checks (json_field.h):
// a bad file is refused with the file, the place and what is wrong, and
// nothing is kept. Written whole or not at all, through the rig file's
// writer, after the text has been read back with the same checks.

#include <string>

#include <QByteArray>

#include "host/show/show.h"

namespace kelvo::host {

inline constexpr qint64 maxShowFileBytes = 8 * 1024 * 1024;

Show parseShow(const QByteArray& json, const std::string& source);
Show readShowFile(const std::string& path);
QByteArray showJson(const Show& show);
void writeShowFile(const Show& show, const std::string& path);

}  // namespace kelvo::host
