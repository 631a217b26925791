#pragma once

// A window's picture saved as a PNG file, whole or not at all
// (com::writeWholeFile): a file already there under that name, a symbolic
// link among them, is replaced and never written through.

#include <QImage>
#include <filesystem>

namespace kelvo::scenario {

// Saves `picture` as `file`. Fails with std::runtime_error saying why.
void savePicture(const QImage& picture, const std::filesystem::path& file);

}  // namespace kelvo::scenario
