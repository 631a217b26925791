// Show files: a show saved and opened again brings back every level,
// scene, submaster and setting, with the project's messages around it; a
// bad file is refused with the file, the place and what is wrong, and the
// host is left as it was.

#include <fstream>

#include <QFile>
#include <QTemporaryDir>

#include "core/host_api/message_codes.h"
#include "host/show/show_file.h"
#include "host/show/show_state.h"
#include "platform/com/error.h"
#include "tests/host/host_fixture.h"

namespace kelvo::host::testing {
namespace {

using Message = std::array<std::int32_t, 3>;

// The directory is removed with the fixture, so a saved file lasts only as long as its test. The
// second host therefore has to open the show within the same test body.
class ShowFileTest : public HostFixture {
 protected:
  // Only joins the name to the directory's path; nothing is created on disk.
  std::string file(const char* name) const { return dir.filePath(name).toStdString(); }
  QTemporaryDir dir;
};

// A show is taken from one host, saved, and opened in a second host that shares nothing with the
// first. Whatever matches afterwards must have travelled through the file.
TEST_F(ShowFileTest, ASavedShowOpensAgainWithEveryLevelSceneSubmasterAndSetting) {
  const std::string rigPath = file("rig.json");
  // The stream is a temporary, closed and flushed at the end of this statement, so loadRig reads
  // the whole text. "Rack" has no "start", which must come back as 0.
  std::ofstream(rigPath) << R"({"devices": [
      {"name": "Wash 1", "id": "W1", "start": 45,
       "channels": [{"name": "Dimmer", "action": "Dimmer"}, {"name": "Red"}]},
      {"name": "Rack", "id": "R1", "type": "dimmer rack"}]})";
  host.loadRig(rigPath);
  host.desk(45, 204);
  // The highest channel, so a loop or range check that stops one short shows up here.
  host.desk(1024, 1);
  host.setMaster(200);
  host.moveSubmaster(3, 77);
  host.sceneGo();
  host.desk(46, 9);
  host.setProject("Gig", "old-name");
  Show show = takeShow(host);
  // Effects, DMX settings and units are put into the show by hand, with values that are easy to
  // tell apart if two fields get swapped.
  show.effects = ShowEffects{140, 2, 33, 7, true};
  // 4000000000 is above 2147483647, so reading it as a signed 32-bit number would spoil it. It is
  // also not among the output universes 1 and 2, a clash that the "dmxLoop" case below expects to
  // be refused.
  show.dmx = DmxSettings{{1, 2}, 4000000000u, 9011};
  show.units = ShowUnits{"hex", "absolute"};
  // The space must survive, and only ".show" is dropped: the base filename turns from "old-name"
  // into "tour night".
  const std::string path = file("tour night.show");
  saveShowFile(host, show, path);
  EXPECT_EQ(host.state().project.baseFilename, "tour night") << "the file names the project's file";
  EXPECT_EQ(host.state().edits, host.state().savedEdits) << "saved";

  Host again;
  const auto plugin = com::make<FakePlugin>("B", std::vector<std::int32_t>{21, 22, 25});
  // Adopted and initialised before the open, so that the plugin is there to receive the project's
  // messages.
  again.adopt(com::Ptr<IKelvoPlugin>(plugin.get()), "B.so");
  ASSERT_EQ(again.initAll(), 0);
  const Show opened = openShowFile(again, path);
  // Both content and order are compared: 22 comes before 21, and 25, though in the plugin's list,
  // must not arrive.
  EXPECT_EQ(plugin->received, (std::vector<Message>{{22, 7, 0}, {21, 7, 0}}));
  const HostState& state = again.state();
  EXPECT_EQ(state.project.name, "Gig");
  EXPECT_EQ(state.project.baseFilename, "tour night");
  ASSERT_EQ(state.rig().devices.size(), 2u);
  EXPECT_EQ(state.rig().devices[0].name, "Wash 1");
  EXPECT_EQ(state.rig().devices[1].start, 0) << "a device without an address";
  // Channels count from 1, hence the inclusive bound. ASSERT stops at the first difference instead
  // of reporting every later channel too.
  for (int c = 1; c <= ChannelOutput::channelCount; ++c) {
    ASSERT_EQ(state.output.desk(c), host.state().output.desk(c)) << "channel " << c;
  }
  EXPECT_EQ(state.output.desk(46), 9);
  EXPECT_EQ(state.output.master(), 200);
  EXPECT_EQ(state.output.submaster(3), 77);
  EXPECT_EQ(state.scenes.size(), host.state().scenes.size());
  EXPECT_EQ(state.scenes.at(0).levels, host.state().scenes.at(0).levels);
  EXPECT_EQ(state.currentScene, 1);
  EXPECT_EQ(state.output.value(45), host.state().output.value(45)) << "the submaster's scene too";
  EXPECT_EQ(opened.effects, show.effects);
  EXPECT_EQ(opened.dmx, show.dmx);
  EXPECT_EQ(opened.units, show.units);
  EXPECT_EQ(state.edits, state.savedEdits) << "a show just opened is unchanged";
}

struct BadShow {
  const char* name;
  std::string json;
  const char* says;  // what follows "show.json: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadShow's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BadShow& bad, std::ostream* out) {
  *out << bad.name;
}

// The fields go in after the rig, so a non-empty argument must begin with a comma. The rest is a
// complete show, which leaves the added field as the only fault.
std::string showWith(const std::string& fields) {
  return R"({"version": 1, "name": "Gig", "rig": {"devices": []})" + fields + "}";
}

// WithParamInterface adds the parameter alone, since HostFixture already supplies the test base
// class.
class BadShowTest : public HostFixture, public ::testing::WithParamInterface<BadShow> {};

TEST_P(BadShowTest, IsRefusedWithItsPlaceAndChangesNothing) {
  const auto plugin = addPlugin("A", {21, 22});
  host.desk(5, 50);
  const HostState& state = host.state();
  // Copied after the desk change above, so that change is not mistaken for one made by the refused
  // open.
  const std::uint64_t edits = state.edits;
  QTemporaryDir dir;
  const std::string path = dir.filePath("show.json").toStdString();
  std::ofstream(path) << GetParam().json;
  try {
    openShowFile(host, path);
    FAIL() << "the show was opened";
  } catch (const com::Error& e) {
    // The whole text is compared, so rewording a message in the reader means changing the table
    // below.
    EXPECT_EQ(std::string(e.description()), path + ": " + GetParam().says);
  }
  EXPECT_TRUE(plugin->received.empty()) << "no project step began";
  EXPECT_EQ(state.output.desk(5), 50);
  EXPECT_EQ(state.project.name, "Demo Show");
  EXPECT_EQ(state.edits, edits);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadShowTest,
    ::testing::Values(
        BadShow{"syntax", "{\n  \"version\": 1,\n  \"name\": }",
                "line 3, column 12: object is missing after a comma"},
        BadShow{"twice", showWith(R"(, "master": 1, "master": 2)"),
                "show: duplicate field \"master\""},
        BadShow{"unknownField", showWith(R"(, "desks": [])"), "show: unknown field \"desks\""},
        BadShow{"aRigFile", R"({"devices": []})",
                "show: this is a rig file, not a show (Rig > Open rig file... opens it)"},
        BadShow{"noVersion", R"({"name": "Gig", "rig": {"devices": []}})", "version: missing"},
        BadShow{"newer", R"({"version": 2, "name": "Gig", "rig": {"devices": []}})",
                "version: version 2 is newer than this kelvo-host reads (1)"},
        BadShow{"badRig", R"({"version": 1, "name": "Gig", "rig": {"devices": [{"name": "D"}]}})",
                "rig.devices[0].id: missing"},
        BadShow{"deskChannel", showWith(R"(, "desk": [{"channel": 1025, "level": 1}])"),
                "desk[0].channel: 1025 is outside 1..1024"},
        BadShow{"deskTwice",
                showWith(R"(, "desk": [{"channel": 3, "level": 1}, {"channel": 3, "level": 2}])"),
                "desk[1]: channel 3 is given twice"},
        BadShow{"submasters", showWith(R"(, "submasters": [0, 0, 0])"),
                "submasters: expected 8 levels, not 3"},
        BadShow{"currentScene", showWith(R"(, "scenes": [], "currentScene": 1)"),
                "currentScene: 1 is outside 0..0"},
        BadShow{
            "sceneLevel",
            showWith(R"(, "scenes": [{"name": "A", "levels": [{"channel": 1, "level": 256}]}])"),
            "scenes[0].levels[0].level: 256 is outside 0..255"},
        BadShow{"beatSource", showWith(R"(, "effects": {"beatSource": "mic"})"),
                "effects.beatSource: \"mic\" is neither \"analyser\" nor \"tool\""},
        BadShow{"dmxLoop", showWith(R"(, "dmx": {"out": [1], "in": 1})"),
                "dmx: --dmx-in 1 is a universe --dmx-out sends to"},
        BadShow{"units", showWith(R"(, "units": {"levels": "volts"})"),
                "units.levels: \"volts\" is none of \"0-255\", \"percent\" and \"hex\""}));

}  // namespace
}  // namespace kelvo::host::testing
