#include "host/scenario_runner/picture_file.h"

#include <sys/stat.h>

#include <QTemporaryFile>
#include <stdexcept>
#include <system_error>

namespace kelvo::scenario {

namespace {

// The mode a new file gets from this process's umask.
QFileDevice::Permissions newFilePermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const mode_t mode = 0666 & ~mask;
  QFileDevice::Permissions permissions;
  const std::pair<mode_t, QFileDevice::Permission> bits[] = {
      {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner},
      {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
      {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
  for (const auto& [bit, permission] : bits) {
    if (mode & bit) permissions |= permission;
  }
  return permissions;
}

}  // namespace

void savePicture(const QImage& picture, const std::filesystem::path& file) {
  // A temporary file is made new (never opened through a name that is
  // there already), in the same folder, so the rename stays on one file
  // system and replaces the name itself.
  QTemporaryFile temporary(
      QString::fromStdString((file.parent_path() / ".picture-XXXXXX").string()));
  if (!temporary.open()) {
    throw std::runtime_error("cannot make a file in " + file.parent_path().string() + ": " +
                             temporary.errorString().toStdString());
  }
  if (!picture.save(&temporary, "PNG") || !temporary.flush()) {
    throw std::runtime_error("cannot write " + temporary.fileName().toStdString() + ": " +
                             temporary.errorString().toStdString());
  }
  temporary.setPermissions(newFilePermissions());
  temporary.close();
  std::error_code error;
  std::filesystem::rename(temporary.fileName().toStdString(), file, error);
  if (error) {
    throw std::runtime_error("cannot rename " + temporary.fileName().toStdString() + " to " +
                             file.string() + ": " + error.message());
  }
  temporary.setAutoRemove(false);
}

}  // namespace kelvo::scenario
