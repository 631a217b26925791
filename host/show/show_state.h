#pragma once

// A show taken from the host and put back: the host's part of it (the
// project, rig, desk, master, submasters and scene list). The window's
// part (effects, DMX, units) is the window's to fill and apply.

#include <string>

#include "host/host.h"
#include "host/show/show.h"

namespace kelvo::host {

Show takeShow(Host& host);

// Reads the show file and opens it as a project is opened (the tools asked
// to save, cleared, then loaded, with the project's messages), its state in
// place before the tools load theirs; a bad file fails before any step and
// changes nothing. Answers the show, for the window's part.
Show openShowFile(Host& host, const std::string& path);

// Writes the show to the file, then the project's save steps; the file's
// name (without its folder and last suffix) becomes the project's file name.
// A file that cannot be written fails before the tools save.
void saveShowFile(Host& host, Show show, const std::string& path);

}  // namespace kelvo::host
