// A picture replaces whatever stands under its name, a symbolic link
// included, and never writes through a link.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/scenario_runner/picture_file.h"

namespace kelvo::scenario {
namespace {

namespace fs = std::filesystem;

std::string text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

QImage redSquare() {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

// What stands under the picture's name before it is saved; the test runs once for each.
enum class Before { Nothing, RegularFile, LinkToAFile, DanglingLink };

class PictureFileTest : public ::testing::TestWithParam<Before> {};

TEST_P(PictureFileTest, ReplacesTheNameAndLeavesALinksTargetAlone) {
  QTemporaryDir dir;
  const fs::path pictures = dir.filePath("pictures").toStdString();
  // The target lies outside the pictures folder, so the count at the end does not include it.
  const fs::path target = dir.filePath("precious").toStdString();
  const fs::path picture = pictures / "KelvoTestMain.png";
  fs::create_directory(pictures);
  switch (GetParam()) {
    case Before::Nothing:
      break;
    case Before::RegularFile:
      std::ofstream(picture) << "old picture";
      break;
    case Before::LinkToAFile:
      std::ofstream(target) << "precious";
      fs::create_symlink(target, picture);
      break;
    case Before::DanglingLink:
      // The target has not been created in this case, so the link points at nothing.
      fs::create_symlink(target, picture);
      break;
  }
  savePicture(redSquare(), picture);
  // is_symlink looks at the name without following it, so the link itself must have been replaced.
  EXPECT_FALSE(fs::is_symlink(picture));
  // Loading the file shows that a real image took the place of the old content; PNG is lossless,
  // so the color can be compared exactly.
  EXPECT_EQ(QImage(QString::fromStdString(picture.string())).pixelColor(3, 3), QColor(Qt::red));
  if (GetParam() == Before::LinkToAFile) {
    EXPECT_EQ(text(target), "precious");
  }
  if (GetParam() == Before::DanglingLink) {
    // Had the save followed the link, it would have created the target.
    EXPECT_FALSE(fs::exists(target));
  }
  // Nothing but the picture is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Names, PictureFileTest,
                         ::testing::Values(Before::Nothing, Before::RegularFile,
                                           Before::LinkToAFile, Before::DanglingLink));

TEST(PictureFile, AFolderThatIsNotThereIsReported) {
  QTemporaryDir dir;
  const fs::path picture = fs::path(dir.filePath("missing").toStdString()) / "a.png";
  // savePicture does not create a missing folder; it throws, so the caller learns that no picture
  // was written.
  EXPECT_THROW(savePicture(redSquare(), picture), std::runtime_error);
}

}  // namespace
}  // namespace kelvo::scenario
