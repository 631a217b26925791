/*
 * Encodes the image as PNG in memory and then hands the finished bytes to com::writeWholeFile, so
 * a failed encoding throws before the target file is touched.
 */
#include "host/scenario_runner/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <stdexcept>
#include <string_view>

#include "platform/com/whole_file.h"

namespace kelvo::scenario {

void savePicture(const QImage& picture, const std::filesystem::path& file) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) {
    throw std::runtime_error(file.string() + ": the picture cannot be made");
  }
  com::writeWholeFile(file.string(), std::string_view(png.constData(), png.size()));
}

}  // namespace kelvo::scenario
