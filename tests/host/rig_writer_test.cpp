// Saving the rig as a rig file: what is saved reads back as it was, and a
// rig the file format refuses is not saved.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "host/rig/rig_file.h"
#include "host/rig/rig_writer.h"
#include "platform/com/error.h"

namespace kelvo::host::testing {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(RigWriter, SavedRigReadsBackAsItWas) {
  Rig rig = defaultRig();
  // A rack without a DMX address, as discovery makes one.
  RigDevice rack;
  rack.name = "Rack";
  rack.id = "7a70:00000009";
  rack.comment = "2 sub-devices";
  rack.start = 0;
  rig.devices.push_back(rack);
  QTemporaryDir dir;
  const std::string path = dir.filePath("saved.json").toStdString();
  writeRigFile(rig, path);
  const Rig read = readRigFile(path);
  ASSERT_EQ(read.devices.size(), rig.devices.size());
  EXPECT_EQ(rigJson(read), rigJson(rig));
  const RigDevice& spot = read.devices[5];
  EXPECT_EQ(spot.start, 20);
  EXPECT_TRUE(spot.invertedPan);
  EXPECT_EQ(spot.channelCount(), 16);
  EXPECT_EQ(read.devices.back().start, 0);
  EXPECT_EQ(read.devices.back().channelCount(), 0);
  EXPECT_EQ(read.devices.back().comment, "2 sub-devices");
}

TEST(RigWriter, RigTheFileRefusesIsNotSaved) {
  Rig rig = defaultRig();
  rig.devices[1].start = rig.devices[0].start;  // two devices on one channel
  QTemporaryDir dir;
  const std::string path = dir.filePath("saved.json").toStdString();
  std::ofstream(path) << "before";
  try {
    writeRigFile(rig, path);
    FAIL() << "the rig was saved";
  } catch (const com::Error& e) {
    EXPECT_EQ(std::string(e.description()),
              path + ": devices[1].start: channels 1..1 overlap devices[0] \"" +
                  rig.devices[0].name + "\" (1..1)");
  }
  EXPECT_EQ(contents(path), "before");
}

}  // namespace
}  // namespace kelvo::host::testing
