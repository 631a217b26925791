// Rig files: a bad one is refused with the file, the place and what is
// wrong; the embedded rig has the devices a tester needs.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>

#include "host/rig/rig_file.h"
#include "platform/com/error.h"

namespace kelvo::host::testing {
namespace {

// Feeds rig texts to the reader and compares the complete error message, so a change of wording or
// of the reported place shows up here. Most cases are rows of a table: each holds a JSON text and
// the message it must cause, and one test body writes the text to a temporary file and reads it
// back. Separate tests cover what a row cannot express: special files, a missing or oversized
// file, default values and the embedded rig. This device, one dimmer on channel 1, is the good
// neighbour in cases that need a second device, and a complete rig by itself.
constexpr const char* dimmer = R"({"name": "D", "id": "D1", "start": 1,
                                   "channels": [{"name": "Intensity", "action": "Dimmer"}]})";

// The text is inserted as it stands, so it may hold several devices separated by commas, or
// nothing, which gives an empty array.
std::string rigWith(const std::string& devices) {
  return "{\"devices\": [" + devices + "]}";
}

// The name becomes part of the test's name, so it has to be unique within its group and made of
// letters and digits.
struct BadRig {
  const char* name;
  // A std::string and not a C string, because one case has a zero byte inside its text.
  std::string json;
  const char* says;  // what follows "rig.json: "
};

// GoogleTest finds this through the namespace of BadRig, so it must stay beside the struct.
// Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadRig& bad, std::ostream* out) {
  *out << bad.name;
}

class BadRigTest : public ::testing::TestWithParam<BadRig> {};

TEST_P(BadRigTest, IsRefusedWithThePlaceAndWhatIsWrong) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("rig.json").toStdString();
  // The temporary stream closes at the end of the statement, so the whole text is on disk before
  // it is read.
  std::ofstream(path) << GetParam().json;
  try {
    readRigFile(path);
    // FAIL returns from the test and throws nothing, so the handler below does not see it.
    FAIL() << "the rig was accepted";
  } catch (const com::Error& e) {
    // The whole message is compared, with the path in front as it was passed in.
    EXPECT_EQ(std::string(e.description()), path + ": " + GetParam().says);
  }
}

// Apart from the thing it tests, a row is kept acceptable so that no other check answers first:
// "overlap" gives its second device a new id, and "sameId" moves it to channel 2. Limits are hit
// closely: two channels from 1024 would end at 1025, one past the last. An empty channel list and
// a missing one are separate rows because their messages differ.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadRigTest,
    ::testing::Values(
        BadRig{"syntax", "{\n  \"devices\": [\n    {\"name\": }\n]}",
               "line 3, column 15: object is missing after a comma"},
        BadRig{"noDevices", "{}", "devices: expected an array"},
        BadRig{"unknownField", rigWith(R"({"name": "D", "id": "D1", "start": 1, "colour": [],
                                          "channels": [{"name": "I"}]})"),
               "devices[0]: unknown field \"colour\""},
        BadRig{"missingName", rigWith(R"({"id": "D1", "start": 1, "channels": [{"name": "I"}]})"),
               "devices[0].name: missing"},
        BadRig{"startOutside", rigWith(R"({"name": "D", "id": "D1", "start": 0,
                                          "channels": [{"name": "I"}]})"),
               "devices[0].start: 0 is outside 1..1024"},
        BadRig{"startNotWhole", rigWith(R"({"name": "D", "id": "D1", "start": 1.5,
                                           "channels": [{"name": "I"}]})"),
               "devices[0].start: expected a whole number"},
        BadRig{"noChannels", rigWith(R"({"name": "D", "id": "D1", "start": 1, "channels": []})"),
               "devices[0].channels: a device needs at least one channel"},
        // A device without a DMX address leaves out both.
        BadRig{"startWithoutChannels", rigWith(R"({"name": "D", "id": "D1", "start": 1})"),
               "devices[0].channels: expected an array"},
        BadRig{"channelsWithoutStart",
               rigWith(R"({"name": "D", "id": "D1", "channels": [{"name": "I"}]})"),
               "devices[0].start: missing"},
        BadRig{"pastTheUniverse", rigWith(R"({"name": "D", "id": "D1", "start": 1024,
                                            "channels": [{"name": "I"}, {"name": "J"}]})"),
               "devices[0].channels: 2 channels from 1024 run past channel 1024"},
        BadRig{"minAboveMax", rigWith(R"({"name": "D", "id": "D1", "start": 1,
                                         "channels": [{"name": "I", "min": 9, "max": 3}]})"),
               "devices[0].channels[0]: min 9 is above max 3"},
        BadRig{"valueWrongKind", rigWith(R"({"name": "D", "id": "D1", "start": 1,
                                            "channels": [{"name": "I", "noFade": 1}]})"),
               "devices[0].channels[0].noFade: expected true or false"},
        BadRig{"twoPans", rigWith(R"({"name": "D", "id": "D1", "start": 1,
                                     "channels": [{"name": "P", "action": "Pan"},
                                                  {"name": "Q", "action": "Pan"}]})"),
               "devices[0].channels: more than one channel with the action \"Pan\""},
        BadRig{"overlap", rigWith(std::string(dimmer) + R"(, {"name": "E", "id": "E1", "start": 1,
                                                          "channels": [{"name": "I"}]})"),
               "devices[1].start: channels 1..1 overlap devices[0] \"D\" (1..1)"},
        BadRig{"sameId", rigWith(std::string(dimmer) + R"(, {"name": "E", "id": "D1", "start": 2,
                                                         "channels": [{"name": "I"}]})"),
               "devices[1].id: \"D1\" is used by another device"}),
    [](const auto& info) { return std::string(info.param.name); });

// A field given twice would otherwise read as its last value alone.
INSTANTIATE_TEST_SUITE_P(
    DuplicateFields, BadRigTest,
    ::testing::Values(
        BadRig{"devicesTwice", R"({"devices": [)" + std::string(dimmer) + R"(], "devices": []})",
               "rig: duplicate field \"devices\""},
        BadRig{"startTwice", rigWith(R"({"name": "D", "id": "D1", "start": 1025, "start": 1,
                                        "channels": [{"name": "I"}]})"),
               "devices[0]: duplicate field \"start\""},
        BadRig{"startTwiceOnceEscaped",
               rigWith(R"({"name": "D", "id": "D1", "start": 2, "st\u0061rt": 1,
                           "channels": [{"name": "I"}]})"),
               "devices[0]: duplicate field \"start\""},
        BadRig{"channelFieldTwice", rigWith(std::string(dimmer) + R"(, {"name": "E", "id": "E1",
                                         "start": 5, "channels": [{"name": "I"},
                                         {"name": "J", "max": 9, "max": 3}]})"),
               "devices[1].channels[1]: duplicate field \"max\""}),
    [](const auto& info) { return std::string(info.param.name); });

// What is not a regular file is refused without waiting for it or reading it.
// Qt's reader takes these; JSON does not. A text with a pair of escaped
// surrogates is good JSON and is taken (the last case).
INSTANTIATE_TEST_SUITE_P(
    InvalidTexts, BadRigTest,
    ::testing::Values(BadRig{"rawLineFeed", "{\"devices\": [{\"name\": \"D\nE\"}]}",
                             "line 1, column 25: raw control character U+000A in a text"},
                      BadRig{"rawControl", std::string("{\"devices\": [{\"name\": \"D\x01\"}]}"),
                             "line 1, column 25: raw control character U+0001 in a text"},
                      BadRig{"rawNul", std::string("{\"devices\": [{\"name\": \"D\0\"}]}", 28),
                             "line 1, column 25: raw control character U+0000 in a text"},
                      BadRig{"loneHighSurrogate", R"({"devices": [{"name": "\ud800"}]})",
                             "line 1, column 24: lone surrogate \\ud800 in a text"},
                      BadRig{"loneLowSurrogate", R"({"devices": [{"name": "a\udc00\ud800"}]})",
                             "line 1, column 25: lone surrogate \\udc00 in a text"},
                      BadRig{"highThenNoLow", R"({"devices": [{"name": "\ud800\u0041"}]})",
                             "line 1, column 24: lone surrogate \\ud800 in a text"},
                      BadRig{"pairIsGood", R"({"devices": [{"name": "\ud83d\ude00"}]})",
                             "devices[0].id: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the three would trap a reader that simply opens and reads: a FIFO without a writer
// blocks on opening, /dev/zero has no end, and a directory has no text. The kind of file therefore
// has to be checked before it is opened for reading. With a blocking open this test would hang and
// not fail.
TEST(RigFile, OnlyARegularFileIsRead) {
  QTemporaryDir dir;
  const std::string fifo = dir.filePath("fifo").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.path().toStdString()}) {
    try {
      readRigFile(path);
      // Records the failure and goes on, so the other paths are still tried.
      ADD_FAILURE() << path << " was accepted";
    } catch (const com::Error& e) {
      EXPECT_EQ(std::string(e.description()), path + ": is not a file");
    }
  }
}

TEST(RigFile, MissingFileIsRefusedWithItsName) {
  try {
    readRigFile("/nonexistent/rig.json");
    FAIL() << "a missing file was accepted";
  } catch (const com::Error& e) {
    // Compares the beginning alone, so whatever follows "cannot be read" is left open.
    EXPECT_EQ(std::string(e.description()).rfind("/nonexistent/rig.json: cannot be read", 0), 0u)
        << e.description();
  }
}

TEST(RigFile, FileTooLargeForARigIsRefusedUnread) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("rig.json").toStdString();
  // The JSON takes 15 bytes and the spaces fill the full limit, so the file is 15 bytes too large.
  // Spaces after the closing brace are allowed in JSON, which leaves the size as the reason for
  // refusal.
  std::ofstream(path) << rigWith("") << std::string(maxRigFileBytes, ' ');
  try {
    readRigFile(path);
    FAIL() << "the file was accepted";
  } catch (const com::Error& e) {
    EXPECT_EQ(std::string(e.description()), path + ": larger than 4 MiB, too large for a rig file");
  }
}

TEST(RigFile, GoodFileGivesItsDevicesWithDefaults) {
  // Parses from memory without a file; the second argument is the name for the text, here the same
  // as in the file tests.
  const Rig rig = parseRig(QByteArray::fromStdString(rigWith(dimmer)), "rig.json");
  ASSERT_EQ(rig.devices.size(), 1u);
  // The channel gives a name and an action and nothing else, so the range 0 to 255 and the fading
  // come from the defaults.
  const RigChannel& c = rig.devices[0].channels[0];
  EXPECT_EQ(c.min, 0);
  EXPECT_EQ(c.max, 255);
  EXPECT_FALSE(c.noFade);
  // The argument is a DMX channel: 1 is the dimmer's, and 2 belongs to no device.
  EXPECT_TRUE(rig.isDimmer(1));
  EXPECT_FALSE(rig.isDimmer(2));
}

TEST(RigFile, EmbeddedRigHasTheDevicesATesterNeeds) {
  const Rig rig = defaultRig();
  // A lower bound, so devices can be added to the embedded rig without changing this test.
  EXPECT_GE(rig.devices.size(), 8u);
  // True if at least one device fits. Each call searches the whole rig, so different devices may
  // satisfy different lines, and no order is assumed.
  auto any = [&](auto predicate) {
    return std::any_of(rig.devices.begin(), rig.devices.end(), predicate);
  };
  // Exactly 20 channels and more than 20 are asked for separately, so the rig must keep a device
  // on each side of that boundary.
  EXPECT_TRUE(any([](const RigDevice& d) { return d.channelCount() == 20; }));
  EXPECT_TRUE(any([](const RigDevice& d) { return d.channelCount() > 20; }));
  // Channels above 512 lie in the second universe.
  EXPECT_TRUE(any([](const RigDevice& d) { return d.start > 512; }));
  EXPECT_TRUE(any([](const RigDevice& d) { return d.invertedPan || d.invertedTilt; }));
  // Here one device must have everything at once: fine channels for both pan and tilt, and lists
  // of gobos and colors that are not empty. Spreading these over several devices would not do.
  EXPECT_TRUE(any([](const RigDevice& d) {
    return d.channelWithAction("PanFine") && d.channelWithAction("TiltFine") && !d.gobos.empty() &&
           !d.colors.empty();
  }));
}

}  // namespace
}  // namespace kelvo::host::testing
