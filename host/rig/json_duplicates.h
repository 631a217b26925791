#pragma once

// Qt's JSON reader keeps only the last of an object's members with the same
// name, so a file with {"start": 1025, "start": 1} would read as start 1
// before any check could see the first. This finds such members in the text.

#include <optional>
#include <string>

#include <QByteArray>

namespace kelvo::host {

struct DuplicateMember {
  // The object's place, written as the rig's checks write it: "rig" for the
  // top object, "devices[2]" for an element, "devices[2].channels[0]" below.
  std::string path;
  std::string name;  // the member's name, its escapes decoded
};

// The first member that repeats a name of its object, if any. `json` is
// valid JSON (Qt's reader has accepted it); `top` names the top value.
std::optional<DuplicateMember> findDuplicateMember(const QByteArray& json, const std::string& top);

}  // namespace kelvo::host
