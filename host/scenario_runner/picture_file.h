#pragma once

// A window's picture saved as a PNG file. The picture is written to a new
// file of its own in the target's folder and then renamed over the name, so
// a file already there under that name, a symbolic link among them, is
// replaced and never written through.

#include <QImage>
#include <filesystem>

namespace kelvo::scenario {

// Saves `picture` as `file`. Fails with std::runtime_error saying why.
void savePicture(const QImage& picture, const std::filesystem::path& file);

}  // namespace kelvo::scenario
