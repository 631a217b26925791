// A rig from RDM: the responders' replies read and checked, a responder made
// a device, and discovery and a start address set against an olad of the
// test's own whose Dummy plugin makes the responders; olad missing or silent.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "host/dmx/rdm_discovery.h"
#include "host/dmx/rdm_setting.h"
#include "host/program/command_line.h"
#include "host/window/devices_dialog.h"
#include "host/window/fixture_view.h"
#include "host/window/main_window.h"
#include "host/window/output_grid.h"
#include "host/window/output_model.h"
#include "host/window/rdm_menu.h"
#include "host/window/units.h"
#include "platform/com/error.h"
#include "platform/forms/message_box.h"
#include "tests/host/ola_daemon.h"
#include "tests/host/program_fixture.h"
#include "tests/support/temp_dir.h"

namespace kelvo::testing {
namespace {

using namespace host;
using namespace std::chrono_literals;

// Values from 0 to 255 go in as single raw bytes, zeros included. Building the string one byte at
// a time keeps bytes after a zero, which a C string literal taken without its length would lose.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(RdmReplies, ReadsTheFieldsBigEndian) {
  // The reply by offset: 2-3 the model, 10-11 the footprint (0x0011 = 17), 12 the personality, 13
  // their count, 14-15 the start address (0x012c = 256 + 44 = 300), 16-17 the sub-devices. Model
  // and start address have two different bytes each, so a read in the wrong byte order would show.
  const RdmDeviceInfo info = readDeviceInfo(
      bytes({1, 0, 0x12, 0x34, 0x01, 0x00, 0, 0, 0, 1, 0x00, 0x11, 2, 4, 0x01, 0x2c, 0, 3, 0}));
  EXPECT_EQ(info.model, 0x1234);
  EXPECT_EQ(info.footprint, 17);
  EXPECT_EQ(info.personality, 2);
  EXPECT_EQ(info.personalityCount, 4);
  EXPECT_EQ(info.startAddress, 300);
  EXPECT_EQ(info.subDeviceCount, 3);
  // The length of 9 carries the zero byte and the junk after it into the string; the text has to
  // end at that zero.
  EXPECT_EQ(readText(std::string("Spot\0junk", 9)), "Spot");
  // Byte 0 is the personality's number, bytes 1-2 its footprint, and the rest its text, with no
  // zero at the end.
  const RdmPersonality p = readPersonalityDescription(bytes({1, 0, 17, 'F', 'u', 'l', 'l'}));
  EXPECT_EQ(p.footprint, 17);
  EXPECT_EQ(p.description, "Full");
  // Two slots of five bytes each: the offset in two bytes, the type in one, the label in two. Slot
  // 0 is {0 0, 0, 0 1} and slot 1 is {0 1, 1, 0 0}, so the type of one and the label of the other
  // are the two values that are not zero.
  const std::vector<RdmSlot> layout = readSlotInfo(bytes({0, 0, 0, 0, 1, 0, 1, 1, 0, 0}));
  ASSERT_EQ(layout.size(), 2u);
  EXPECT_EQ(layout[1].type, 1);
  EXPECT_EQ(layout[0].label, 1);
  // The second argument is the slot that was asked for; it has to equal the slot number in the
  // reply's first two bytes.
  EXPECT_EQ(readSlotDescription(bytes({0, 3, 'P', 'a', 'n'}), 3), "Pan");
}

TEST(RdmReplies, RefusesABadlyShapedReply) {
  // One byte over the limit of 32, so the case sits right at the boundary.
  const std::string tooLong(33, 'x');
  // Each reading must throw RdmBadReply with exactly this text, which names the expected shape
  // first and the one received second.
  const struct {
    std::function<void()> read;
    const char* says;
  } cases[] = {
      {[] {
         readDeviceInfo(bytes({1, 0, 0}));
       },
       "DEVICE_INFO of 19 bytes, not 3 bytes"},
      {[&] { readText(tooLong); }, "a text of at most 32 bytes, not 33 bytes"},
      {[] {
         readPersonalityDescription(bytes({1, 0}));
       },
       "DMX_PERSONALITY_DESCRIPTION of 3 to 35 bytes, not 2 bytes"},
      {[] { readStartAddress(bytes({1})); }, "DMX_START_ADDRESS of 2 bytes, not 1 bytes"},
      {[] {
         readSlotInfo(bytes({0, 0, 0, 0}));
       },
       "SLOT_INFO of 5 bytes a slot, not 4 bytes"},
      {[] {
         // The shape is right here and the slot is wrong: the answer is for slot 2 while slot 3
         // was asked for. Taking it would put one slot's name on another.
         readSlotDescription(bytes({0, 2, 'x'}), 3);
       },
       "SLOT_DESCRIPTION of slot 3, not of slot 2"},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      // Reached when the read returns without throwing. An exception of another type is not caught
      // here and fails the test through the framework.
      ADD_FAILURE() << c.says << ": taken";
    } catch (const RdmBadReply& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
  }
}

// A made-up responder without label or sub-devices that fills channels 40 to 44. Tests change
// single fields of the copy they get, so a new field here reaches each test that starts from it.
RdmResponder movingLight() {
  RdmResponder r;
  r.uid = "7a70:00000002";
  r.manufacturer = "Maker";
  r.model = "Mover";
  r.info.footprint = 5;
  r.info.startAddress = 40;
  r.info.personality = 1;
  r.info.personalityCount = 2;
  r.personality = RdmPersonality{1, 5, "Basic"};
  // Intensity, pan with its fine slot, tilt, and a slot of no special kind.
  r.layout.info = {{0, 0, 0x0001}, {1, 0, 0x0101}, {2, 1, 1}, {3, 0, 0x0102}, {4, 0, 0x0201}};
  // Two ways of having no name: nullopt for slots 2 and 4, and an empty text for slot 5. Both must
  // end up as "Slot n", counted from 1.
  r.layout.names = {"Intensity", std::nullopt, "Pan fine", std::nullopt, ""};
  return r;
}

// The action comes from the slot's type and label and the name from its description, each without
// the other. Slot 2 has no name and is still "Pan"; slot 3 is of type 1 and its label 1 points at
// the pan slot by index, which makes it "PanFine".
TEST(RdmResponderDevice, NamesAddressAndChannels) {
  const RigDevice d = rigDevice(movingLight());
  EXPECT_EQ(d.name, "Maker Mover");  // no label
  EXPECT_EQ(d.id, "7a70:00000002");
  EXPECT_EQ(d.type, "Mover");
  EXPECT_EQ(d.comment, "personality 1 of 2 (Basic)");
  EXPECT_EQ(d.start, 40);
  ASSERT_EQ(d.channelCount(), 5);
  const std::vector<std::pair<std::string, std::string>> channels = {{"Intensity", "Dimmer"},
                                                                     {"Slot 2", "Pan"},
                                                                     {"Pan fine", "PanFine"},
                                                                     {"Slot 4", "Tilt"},
                                                                     {"Slot 5", ""}};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    EXPECT_EQ(d.channels[i].name, channels[i].first) << i;
    EXPECT_EQ(d.channels[i].action, channels[i].second) << i;
  }
  // The result is a DMX channel and not an index: the slot at index 2 of a device that starts at
  // 40 is channel 42.
  EXPECT_EQ(d.channelWithAction("PanFine"), 42);
}

// A rack with no slots of its own is a valid device with start 0 and no channels, while a
// footprint that runs past channel 512 is refused as a bad reply.
TEST(RdmResponderDevice, WithoutStartAddressOrFittingFootprint) {
  RdmResponder rack = movingLight();
  rack.label = "Rack";
  rack.info.footprint = 0;
  rack.info.startAddress = rdmNoStartAddress;
  // With personality 0 the comment leaves the personality out and holds the sub-devices alone.
  rack.info.personality = 0;
  rack.info.subDeviceCount = 12;
  const RigDevice d = rigDevice(rack);
  EXPECT_EQ(d.name, "Rack");
  EXPECT_EQ(d.comment, "12 sub-devices");
  EXPECT_EQ(d.start, 0);
  EXPECT_EQ(d.channelCount(), 0);

  RdmResponder late = movingLight();
  // Five slots from 509 would end at 509 + 5 - 1 = 513, one past the last channel; 508 would be
  // the last start that fits.
  late.info.startAddress = 509;
  EXPECT_THROW(rigDevice(late), RdmBadReply);
}

// A sub-device's id is the UID, a slash and a number from 1 to 512. Number 0 is refused in that
// form, since the responder itself is written without a slash, and a rig device with an ordinary
// name gives no id at all.
TEST(RdmResponderDevice, IdNamesAResponderOrItsSubDevice) {
  const struct {
    const char* id;
    const char* uid;  // none: no responder's id
    int subDevice;
  } cases[] = {
      {"7a70:0000000a", "7a70:0000000a", 0},
      {"7a70:0000000a/2", "7a70:0000000a", 2},
      {"7a70:0000000a/512", "7a70:0000000a", 512},
      {"7a70:0000000a/0", nullptr, 0},
      {"7a70:0000000a/513", nullptr, 0},
      {"7a70:0000000a/", nullptr, 0},
      {"7a70:0000000g", nullptr, 0},
      {"Dimmer 1", nullptr, 0},
  };
  for (const auto& c : cases) {
    const auto id = readRdmDeviceId(c.id);
    // Stops the test on a mismatch, before the id is dereferenced or a null uid is compared below.
    ASSERT_EQ(id.has_value(), c.uid != nullptr) << c.id;
    if (!id) continue;
    EXPECT_EQ(id->uid, c.uid);
    EXPECT_EQ(id->subDevice, c.subDevice) << c.id;
    // Writing the id back must give the same text, because the rig finds a device again by
    // comparing ids as strings.
    EXPECT_EQ(rdmDeviceId(*id), c.id);
  }
}

// A port on the loopback address that takes connections and never answers.
class SilentServer {
 public:
  // The port is left at 0 in the address, so the system picks a free one, and getsockname then
  // tells which. Tests running at the same time therefore do not fight over a fixed port.
  SilentServer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
    // Listening is enough for a client to connect: the system completes the connection in the
    // backlog although accept is not called. The client then waits for an answer, which makes this
    // a case of silence and not of a refused connection.
    EXPECT_EQ(::listen(socket_, 4), 0);
    EXPECT_EQ(::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size), 0);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(socket_); }
  std::uint16_t port() const { return port_; }

 private:
  // Initialised before the constructor's body runs, which binds it straight away.
  int socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  std::uint16_t port_ = 0;
};

// Turns a step's com::Error into its text, so that a test can compare it in one line. A step that
// succeeds gives "no failure", which matches no expected message; other exceptions pass through to
// the framework.
std::string failure(const std::function<void()>& step) {
  try {
    step();
  } catch (const com::Error& e) {
    return e.description();
  }
  return "no failure";
}

// Covers the two ways to get no answer: a port on which nothing listens, which is reported as not
// running, and one that connects and stays silent, which ends at the time limit. The limits are
// short to keep the test quick.
TEST(RdmWithoutDaemon, MissingOrSilentOladIsSaid) {
  const auto quiet = [](const std::string&) {};
  EXPECT_EQ(failure([&] { discoverRig(1, 3, quiet); }),
            "RDM discovery on universe 3: olad is not running on port 1");
  const SilentServer silent;
  EXPECT_EQ(failure([&] {
              discoverRig(silent.port(), 3, quiet, {200ms, 200ms});
            }),
            "RDM discovery on universe 3: olad did not answer within 0.2 s");
  // The two limits differ on purpose: the message must give the second, 300 ms, as 0.3 s, and not
  // the first of 1 s.
  EXPECT_EQ(failure([&] {
              setRdmParameter(silent.port(), 3, {"7a70:00000001"}, RdmSetting::startAddress, "5",
                              {1s, 300ms});
            }),
            "RDM on universe 3: olad did not answer within 0.3 s");
}

// Reads two bytes, high byte first: 0x01 0x90 gives 400. Each goes through uint8_t because char
// may be signed; without that 0x90 would be extended to a negative number and its high bits would
// overwrite the 0x01. The caller makes sure that at + 1 lies inside the data.
std::uint16_t u16(const std::string& data, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(data[at]) << 8) |
                                    static_cast<std::uint8_t>(data[at + 1]));
}

// Two moving lights and a dimmer rack on universe 1.
class RdmDaemonTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t universe = 1;
  // The order matters: the daemon has to run before its responders' port can be patched to the
  // universe. Skipping or a failed ASSERT leaves this function, and the framework then does not
  // run the test's body.
  void SetUp() override {
    if (const auto why = OlaDaemon::unavailable()) GTEST_SKIP() << *why;
    daemon.emplace(DummyResponders{.movingLights = 2, .dimmers = 1});
    ASSERT_TRUE(daemon->running());
    ASSERT_TRUE(daemon->patch(universe));
  }
  // Keeps the progress lines in `steps`, where they pile up over several calls.
  Rig discover() {
    return discoverRig(daemon->port(), universe,
                       [this](const std::string& s) { steps.push_back(s); });
  }
  // Hides the free movingLight() inside the fixture's tests: here the result is the UID of a
  // responder in the running daemon, there a made-up responder.
  std::string movingLight();
  // As OLA's client reads it; -1 when it cannot.
  int startAddress(const std::string& uid);

  // Optional, as it is made only after the check that OLA is there, and so that a test can replace
  // it with a daemon of another setup.
  std::optional<OlaDaemon> daemon;
  std::vector<std::string> steps;
};

// The rig is checked against what OLA reports at the time and not against fixed numbers, apart
// from the names and the moving light's slots, which are the Dummy plugin's own.
TEST_F(RdmDaemonTest, DiscoveryMakesADeviceOfEachResponder) {
  const Rig rig = discover();
  // These UIDs are taken to be in the order in which the rig lists the responders, the rack first.
  // The indices below rest on that.
  const std::vector<std::string> uids = daemon->discover(universe);
  ASSERT_EQ(uids.size(), 3u);
  // The rack, its two sub-devices, the two moving lights.
  ASSERT_EQ(rig.devices.size(), 5u);
  // Needed beside the daemon's own client because get takes a sub-device number, which the rdmGet
  // calls here do not pass.
  RdmClient client(daemon->port(), universe);
  for (int n = 1; n <= 2; ++n) {
    const RigDevice& d = rig.devices[static_cast<std::size_t>(n)];
    EXPECT_EQ(d.name, "Dummy Dimmer #" + std::to_string(n));
    EXPECT_EQ(d.id, uids[0] + "/" + std::to_string(n));
    EXPECT_EQ(d.comment, "sub-device " + std::to_string(n) + " of 2");
    // The sub-device is asked for under the rack's UID with its number as the last argument; the
    // slashed id belongs to the rig, not to the request.
    const auto info = client.get(uids[0], rdm_pid::deviceInfo, {}, static_cast<std::uint16_t>(n));
    ASSERT_TRUE(info && info->size() == 19);
    EXPECT_EQ(d.start, u16(*info, 14));
    EXPECT_EQ(d.channelCount(), u16(*info, 10));
  }
  // Were both read from the same sub-device, their addresses would be equal.
  EXPECT_NE(rig.devices[1].start, rig.devices[2].start);
  int movingLights = 0;
  for (std::size_t i = 0; i < uids.size(); ++i) {
    // Skips the two sub-devices that follow the rack: responder 0 is device 0, responder 1 is
    // device 3 and responder 2 is device 4.
    const RigDevice& d = rig.devices[i == 0 ? 0 : i + 2];
    EXPECT_EQ(d.id, uids[i]);
    const auto label = daemon->rdmGet(universe, uids[i], rdm_pid::deviceLabel);
    const auto info = daemon->rdmGet(universe, uids[i], rdm_pid::deviceInfo);
    ASSERT_TRUE(label && info && info->size() == 19) << uids[i];
    EXPECT_EQ(d.name, *label);
    const int footprint = u16(*info, 10);
    const int start = u16(*info, 14);
    EXPECT_EQ(d.channelCount(), footprint) << d.name;
    // Without slots the start is 0, whatever number the responder's start address field holds.
    EXPECT_EQ(d.start, footprint == 0 ? 0 : start) << d.name;
    if (d.name == "Dummy Dimmer") {
      EXPECT_EQ(d.comment, "personality 1 of 1, 2 sub-devices");
    }
    if (d.name != "Dummy Moving Light") continue;
    ++movingLights;
    // The Dummy plugin's moving light: its first personality, some slots described.
    EXPECT_EQ(d.comment, "personality 1 of 4 (Full)");
    ASSERT_EQ(d.channelCount(), 17);
    EXPECT_EQ(d.channels[0].name, "Intensity Coarse");
    EXPECT_EQ(d.channels[0].action, "Dimmer");
    // The slot has no description, so its name is made from its position, counted from 1, while
    // its type still gives the action.
    EXPECT_EQ(d.channels[3].name, "Slot 4");
    EXPECT_EQ(d.channels[3].action, "Pan");
    EXPECT_EQ(d.channels[4].name, "Pan Speed");
    EXPECT_EQ(d.channels[5].action, "Tilt");
  }
  // The checks inside the loop run only for devices of the right name, so this makes sure that
  // they ran for both lights.
  EXPECT_EQ(movingLights, 2);
  EXPECT_EQ(steps.front(), "discovering the responders on universe 1");
  // The count is of responders, 3, and not of the 5 devices: sub-devices are read as part of their
  // rack.
  EXPECT_EQ(steps.back(), "reading responder 3 of 3 on universe 1");
}

// The first 17-slot moving light.
std::string RdmDaemonTest::movingLight() {
  for (const std::string& uid : daemon->discover(universe)) {
    const auto info = daemon->rdmGet(universe, uid, rdm_pid::deviceInfo);
    if (info && info->size() == 19 && u16(*info, 10) == 17) return uid;
  }
  ADD_FAILURE() << "no 17-slot moving light";
  return {};
}

// An answer of any size but two bytes counts as unreadable. No valid address is negative, so -1
// cannot be mistaken for one.
int RdmDaemonTest::startAddress(const std::string& uid) {
  const auto address = daemon->rdmGet(universe, uid, rdm_pid::startAddress);
  return address && address->size() == 2 ? u16(*address, 0) : -1;
}

// With 17 slots the last start that fits is 513 - 17 = 496, whose last slot is channel 512. The
// typed text may have spaces around it, but must otherwise be a whole number: "30x" is refused
// rather than read as 30, and twenty digits are refused rather than wrapped round.
TEST_F(RdmDaemonTest, StartAddressIsTakenOnlyWhereTheFootprintFits) {
  const std::string uid = movingLight();
  RdmClient client(daemon->port(), universe);
  const struct {
    const char* typed;
    int sets;  // 0: refused, the address kept
  } cases[] = {{"0", 0},    {"1", 1},   {"496", 496},
               {"497", 0},  {"513", 0}, {" 300 ", 300},
               {"3000", 0}, {"30x", 0}, {"99999999999999999999", 0}};
  // The address expected at the responder, carried from case to case. After " 300 " is taken it is
  // 300, and the last three cases must leave it so.
  int address = startAddress(uid);
  for (const auto& c : cases) {
    try {
      const RdmReadBack back = setRdmParameter(client, {uid}, RdmSetting::startAddress, c.typed);
      // A case that should be refused but is taken fails here, since the number read back is
      // compared with 0.
      EXPECT_EQ(back.number, c.sets) << c.typed;
      EXPECT_EQ(back.text, std::to_string(c.sets)) << c.typed;
      address = c.sets;
    } catch (const RdmRequestError& e) {
      // The reverse: a refusal is right only for the cases marked 0.
      EXPECT_EQ(c.sets, 0) << c.typed << ": " << e.what();
      const std::string said = e.what();
      // Finding the text at position 0 at the latest means that the message starts with it.
      EXPECT_EQ(said.rfind("the DMX start address of " + uid + " (17 slots) is ", 0), 0u) << said;
      EXPECT_NE(said.find("1..496"), std::string::npos) << said;
    }
    EXPECT_EQ(startAddress(uid), address) << c.typed;
  }
}

// Each value is set through the host's code and then read with OLA's own client, so an answer that
// merely echoes the request would not pass. The UID is taken once at the start, because the
// personality set later changes the footprint by which movingLight() finds it.
TEST_F(RdmDaemonTest, EachSettingTakesEffectAndIsReadBack) {
  const std::string uid = movingLight();
  RdmClient client(daemon->port(), universe);
  EXPECT_EQ(setRdmParameter(client, {uid}, RdmSetting::label, "Spot 1").text, "Spot 1");
  EXPECT_EQ(daemon->rdmGet(universe, uid, rdm_pid::deviceLabel), "Spot 1");

  EXPECT_EQ(setRdmParameter(client, {uid}, RdmSetting::identify, "true").text, "on");
  EXPECT_EQ(daemon->rdmGet(universe, uid, rdm_pid::identify), std::string(1, '\1'));
  EXPECT_EQ(setRdmParameter(client, {uid}, RdmSetting::identify, "false").text, "off");
  // The state is one byte of value 0. It is written with a count because a plain "\0" literal
  // would give an empty string.
  EXPECT_EQ(daemon->rdmGet(universe, uid, rdm_pid::identify), std::string(1, '\0'));

  const RdmReadBack personality = setRdmParameter(client, {uid}, RdmSetting::personality, "2");
  EXPECT_EQ(personality.number, 2);
  // Only the start is compared, as the personality's description may follow it.
  EXPECT_EQ(personality.text.rfind("2 of 4", 0), 0u) << personality.text;
  const auto info = daemon->rdmGet(universe, uid, rdm_pid::deviceInfo);
  ASSERT_TRUE(info && info->size() == 19);
  // Byte 12 of the device info is the personality in use.
  EXPECT_EQ(static_cast<int>((*info)[12]), 2);
  // The start address is checked against the new footprint, read just before.
  const int footprint = u16(*info, 10);
  // Makes the next step tell something: with fewer than 17 slots the last start lies above 496, an
  // address that the old footprint would not allow.
  ASSERT_LT(footprint, 17);
  // The last start that fits; a footprint of 5, for example, gives 508.
  const std::string last = std::to_string(513 - footprint);
  EXPECT_EQ(setRdmParameter(client, {uid}, RdmSetting::startAddress, last).text, last);
}

// The limits come from the responder where it has its own, such as 4 personalities, and are fixed
// otherwise, such as 32 characters for a label. The error is RdmRequestError, which stands for a
// wrong request, not for a responder's refusal.
TEST_F(RdmDaemonTest, ValuesOutOfRangeAreRefusedBeforeAnythingIsSent) {
  const std::string uid = movingLight();
  RdmClient client(daemon->port(), universe);
  const struct {
    RdmSetting setting;
    const char* typed;
    std::string says;
  } cases[] = {
      {RdmSetting::personality, "5", "the DMX personality of " + uid + " is 1..4, not 5"},
      {RdmSetting::label, "a label of more than thirty-two bytes",
       "the device label of " + uid + " is at most 32 characters, not 37"},
      {RdmSetting::identify, "yes",
       "the identify state of " + uid + " is true or false, not \"yes\""},
  };
  for (const auto& c : cases) {
    try {
      setRdmParameter(client, {uid}, c.setting, c.typed);
      ADD_FAILURE() << c.typed << ": taken";
    } catch (const RdmRequestError& e) {
      EXPECT_EQ(e.what(), c.says);
    }
  }
  // The label that was too long must not have arrived shortened either: the responder still has
  // its first one.
  EXPECT_EQ(daemon->rdmGet(universe, uid, rdm_pid::deviceLabel), "Dummy Moving Light");
}

// Calls the client directly and so goes round the checks of setRdmParameter. One byte where the
// address takes two reaches the responder, and its own refusal comes back as RdmRefusal.
TEST_F(RdmDaemonTest, ARefusalSaysItsReason) {
  RdmClient client(daemon->port(), universe);
  try {
    client.set(movingLight(), rdm_pid::startAddress, std::string(1, '\1'));
    ADD_FAILURE() << "a one-byte start address taken";
  } catch (const RdmRefusal& e) {
    EXPECT_EQ(std::string(e.what()).rfind("responder 7a70:", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(" refuses the DMX start address: "), std::string::npos)
        << e.what();
  }
}

// SetUp patches universe 1 alone, so olad itself turns down universe 7. The rest of its reason is
// not compared.
TEST_F(RdmDaemonTest, UniverseWithoutResponderPortIsRefused) {
  EXPECT_EQ(failure([this] {
              discoverRig(daemon->port(), 7, [](const std::string&) {});
            }).rfind("RDM discovery on universe 7: olad refuses discovery on universe 7: ", 0),
            0u);
}

// The Rig menu's entries over an in-process host, with the window going on
// while they run.
class RdmMenuTest : public RdmDaemonTest {
 protected:
  // Runs the event loop until the menu's work is done, for 20 seconds at most. It does not fail by
  // itself when the time runs out; the expectations after the call do. The last processEvents
  // delivers what was still queued when the work ended.
  void waitFor(const window::RdmMenu& menu) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (menu.busy() && std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
  }

  Host host;
  // Collects the message boxes that a step puts up, so that a test can count them and read their
  // text.
  forms::BoxRecorder boxes;
};

// Follows one rig from discovery through the devices dialog to a changed address, and checks at
// the end that the responder and the rig agree.
TEST_F(RdmMenuTest, DiscoveredRigReplacesTheRigAndFollowsAStartAddress) {
  window::MainWindow main(host, window::MainWindow::Memory::Forget);
  window::RdmMenu menu(host, main, daemon->port());
  menu.discover(universe);
  // The call returns while the discovery is still running, so the rig must not be read before
  // waitFor.
  EXPECT_TRUE(menu.busy());
  waitFor(menu);
  ASSERT_EQ(host.rig().devices.size(), 5u);
  EXPECT_EQ(main.statusBar()->currentMessage(),
            "RDM: 5 devices of 3 responders discovered on universe 1");
  window::DevicesDialog devices(host);
  // Row 2 is the rack's second sub-device; column 1 shows the name and column 2 the id.
  EXPECT_EQ(devices.table().item(2, 1)->text(), QString::fromStdString(host.rig().devices[2].name));
  EXPECT_EQ(devices.table().item(2, 2)->text(), QString::fromStdString(host.rig().devices[2].id));

  // The rack's second sub-device.
  menu.setStartAddress(2, "200");
  waitFor(menu);
  EXPECT_EQ(host.rig().devices[2].start, 200);
  RdmClient client(daemon->port(), universe);
  // Device 0's id is the rack's bare UID, and the number 2 selects the sub-device. Reading the
  // rack itself would not show whether the address went to the right one.
  const auto info = client.get(host.rig().devices[0].id, rdm_pid::deviceInfo, {}, 2);
  ASSERT_TRUE(info && info->size() == 19);
  EXPECT_EQ(u16(*info, 14), 200);
  EXPECT_TRUE(boxes.boxes().empty());
}

// Answers the Rig menu's dialogs as they open: the fixture whose entry
// starts with `pick` picked, then `typed` keyed into the number's field,
// whose label is kept.
class DialogAnswers {
 public:
  // A modal dialog holds up the code that opened it until it closes, so the answers have to come
  // from a timer, which the dialog's own event loop keeps running. Each tick answers one dialog;
  // the pick and the number are two dialogs and so take two ticks. The object must exist before
  // the menu entry is triggered.
  DialogAnswers(QString pick, QString typed) : pick_(std::move(pick)), typed_(std::move(typed)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      // A tick may come before the dialog is shown or between two dialogs, and then waits for the
      // next.
      if (!dialog || !dialog->isVisible()) return;
      // The fixture's pick is a text input too, from a list.
      if (dialog->inputMode() == QInputDialog::TextInput && dialog->comboBoxItems().isEmpty()) {
        label = dialog->labelText();
        auto* field = dialog->findChild<QLineEdit*>();
        // Selects what the field already holds, so that the keys replace it instead of adding to
        // it.
        field->selectAll();
        QTest::keyClicks(field, typed_);
      } else {
        auto* list = dialog->findChild<QComboBox*>();
        for (int i = 0; i < list->count(); ++i) {
          // The choice goes to the last entry that matches, so `pick` has to be long enough to fit
          // a single one.
          if (list->itemText(i).startsWith(pick_)) list->setCurrentIndex(i);
        }
      }
      dialog->accept();
    });
    timer_.start(10);
  }
  QString label;

 private:
  QString pick_;
  QString typed_;
  // Declared last and therefore destroyed first, so that no tick can find the strings already
  // gone.
  QTimer timer_;
};

// Finds an entry by its exact text, including the ampersand that marks its shortcut key and the
// dots at the end. A changed menu text shows up here as a failure that names the entry.
QAction* entry(window::MainWindow& main, const QString& text) {
  for (QAction* action : main.rigMenu().actions()) {
    if (action->text() == text) return action;
  }
  ADD_FAILURE() << "no Rig menu entry " << text.toStdString();
  return nullptr;
}

// Goes through the menu entry and its dialogs as a user would. 500 is refused as a whole and not
// cut down to a shorter number or to the limit, and 497 is refused after 496 was taken, which puts
// both sides of the boundary next to each other.
TEST_F(RdmMenuTest, ATypedStartAddressIsTakenWholeOrRefusedWithTheRange) {
  window::MainWindow main(host, window::MainWindow::Memory::Forget);
  window::RdmMenu menu(host, main, daemon->port());
  menu.discover(universe);
  waitFor(menu);
  // The first moving light, after the rack and its sub-devices.
  const RigDevice light = host.rig().devices[3];
  ASSERT_EQ(light.channelCount(), 17);
  const struct {
    const char* typed;
    int start;  // 0: refused
  } cases[] = {{"500", 0}, {"496", 496}, {"497", 0}};
  for (const auto& c : cases) {
    boxes.clear();
    // Read again for each case, because a refusal has to keep what the case before it left: after
    // 496 is taken, 497 must leave 496.
    const int before = startAddress(light.id);
    {
      // Both moving lights have the same name, so the id has to be part of what is picked.
      const DialogAnswers answers(QString::fromStdString(light.name + " (" + light.id), c.typed);
      // Comes back only after `answers` has closed the dialogs; the request to olad may then still
      // be running, which is what waitFor is for.
      entry(main, "Set start &address by RDM...")->trigger();
      EXPECT_EQ(answers.label.toStdString(), "DMX start address of Dummy Moving Light (1 to 496):");
    }
    waitFor(menu);
    if (c.start == 0) {
      // Stops the test when there is no box, before the first one is read below.
      ASSERT_EQ(boxes.boxes().size(), 1u) << c.typed;
      EXPECT_EQ(
          boxes.boxes()[0].text,
          QString("RDM on universe 1: the DMX start address of %1 (17 slots) is 1..496, not %2")
              .arg(QString::fromStdString(light.id), c.typed)
              .toStdString());
      EXPECT_EQ(startAddress(light.id), before) << c.typed;
    } else {
      EXPECT_TRUE(boxes.boxes().empty()) << c.typed;
      EXPECT_EQ(startAddress(light.id), c.start);
      EXPECT_EQ(host.rig().devices[3].start, c.start);
    }
  }
}

// The menu is given port 1 instead of the daemon's, so the discovery fails although an olad is
// running. The failure must show as one message box and leave the rig's devices as many as before.
TEST_F(RdmMenuTest, FailedDiscoveryKeepsTheRigAndSaysWhy) {
  window::MainWindow main(host, window::MainWindow::Memory::Forget);
  window::RdmMenu menu(host, main, 1);
  const std::size_t before = host.rig().devices.size();
  menu.discover(universe);
  waitFor(menu);
  EXPECT_EQ(host.rig().devices.size(), before);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "RDM discovery on universe 1: olad is not running on port 1");
}

// The fixture view over an in-process host, opened from the Rig menu.
class FixtureViewTest : public RdmMenuTest {
 protected:
  void SetUp() override {
    RdmMenuTest::SetUp();
    // A skip or a failed ASSERT in the base's SetUp returns from that function alone. Without this
    // line the code would go on and use a daemon that was not made.
    if (IsSkipped() || HasFatalFailure()) return;
    main.emplace(host, window::MainWindow::Memory::Forget);
    menu.emplace(host, *main, daemon->port());
    view = &menu->showFixtures(universe);
    // The view fills its table while the event loop runs, so the rows can be counted only after
    // this.
    wait();
    ASSERT_EQ(view->table().rowCount(), 3) << view->answer().toStdString();
  }
  // As waitFor, but it follows the view's own busy state; again the caller's checks notice when
  // the 20 seconds run out.
  void wait() {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (view->busy() && std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
  }
  QString cell(int row, int column) { return view->table().item(row, column)->text(); }
  // The rig's device of that id.
  const RigDevice* device(const std::string& id) {
    for (const RigDevice& d : host.rig().devices) {
      if (d.id == id) return &d;
    }
    return nullptr;
  }
  // The grid's line for the channel, as the user reads it once picked.
  QString gridLine(int channel) {
    main->grid().pick(channel);
    return main->grid().sources().text();
  }

  std::optional<window::MainWindow> main;
  // Declared after `main`, which it refers to, and so destroyed before it.
  std::optional<window::RdmMenu> menu;
  // Refers to the view that showFixtures returned; the fixture does not own it, and it is null
  // until SetUp has opened it.
  window::FixtureView* view = nullptr;
};

using Column = window::FixtureView::Column;

// Each row is compared with OLA's own reading of the same responder, and the rows follow the order
// of discovery. The rack has no slots, so it shows "none" for its start and lists the addresses of
// its sub-devices in a column of their own.
TEST_F(FixtureViewTest, ListsEveryResponderAsOlaReadsItAndMarksOverlaps) {
  const std::vector<std::string> uids = daemon->discover(universe);
  RdmClient client(daemon->port(), universe);
  for (int row = 0; row < 3; ++row) {
    const std::string& uid = uids[static_cast<std::size_t>(row)];
    EXPECT_EQ(cell(row, Column::Uid).toStdString(), uid);
    EXPECT_EQ(cell(row, Column::Label).toStdString(),
              daemon->rdmGet(universe, uid, rdm_pid::deviceLabel));
    const auto info = daemon->rdmGet(universe, uid, rdm_pid::deviceInfo);
    ASSERT_TRUE(info && info->size() == 19);
    EXPECT_EQ(cell(row, Column::Footprint), QString::number(u16(*info, 10)));
  }
  EXPECT_EQ(cell(0, Column::Start), "none");
  EXPECT_EQ(cell(0, Column::Personality), "1 of 1");
  QStringList subDevices;
  for (std::uint16_t n = 1; n <= 2; ++n) {
    const auto info = client.get(uids[0], rdm_pid::deviceInfo, {}, n);
    ASSERT_TRUE(info && info->size() == 19);
    // Addresses are shown as universe.channel, so sub-device 2 at channel 5 of universe 1 would
    // read "#2 at 1.5".
    subDevices << QString("#%1 at 1.%2").arg(n).arg(u16(*info, 14));
  }
  EXPECT_EQ(cell(0, Column::SubDevices), "2: " + subDevices.join(", "));
  const auto maker = daemon->rdmGet(universe, uids[1], rdm_pid::manufacturerLabel);
  const auto model = daemon->rdmGet(universe, uids[1], rdm_pid::deviceModelDescription);
  ASSERT_TRUE(maker && model);
  EXPECT_EQ(cell(1, Column::Model).toStdString(), *maker + " " + *model);
  EXPECT_EQ(cell(1, Column::Personality), "1 of 4 (Full)");
  EXPECT_EQ(cell(1, Column::Start), "1.1");
  EXPECT_TRUE(cell(1, Column::Slots).startsWith("Intensity Coarse, "))
      << cell(1, Column::Slots).toStdString();
  EXPECT_EQ(cell(1, Column::Identify), "off");
  // Both lights at 1: each names the other (and the rack's first sub-device
  // at 1), with the warning mark.
  EXPECT_TRUE(cell(1, Column::Overlap).contains(QString::fromStdString(uids[2])));
  EXPECT_TRUE(cell(2, Column::Overlap).contains(QString::fromStdString(uids[1])));
  EXPECT_FALSE(view->table().item(1, Column::Overlap)->icon().isNull());

  // The table must follow a change of units at once, without a new reading: universe 1, channel 1
  // turns from "1.1" into "1".
  main->units().setChannel(window::Units::Channel::Absolute);
  EXPECT_EQ(cell(1, Column::Start), "1");
}

// Both lights start at channel 1 and overlap, which lets the grid show where the first one ends:
// after its personality shrinks, the channels past its new end belong to the other light alone.
TEST_F(FixtureViewTest, ANewPersonalityReachesTheRigAndTheGridAtOnce) {
  const std::string uid = cell(1, Column::Uid).toStdString();
  ASSERT_EQ(device(uid)->channelCount(), 17);
  // The other light, at the same address, told apart by its label.
  view->setLabel(2, "Spot");
  wait();
  // Channel 17 is the first light's last one before the change: 1 + 17 - 1.
  EXPECT_TRUE(gridLine(17).startsWith("Channel 1.17 (Dummy Moving Light: "))
      << gridLine(17).toStdString();
  view->setPersonality(1, "2");
  wait();
  EXPECT_TRUE(view->answer().startsWith(QString::fromStdString(uid + " DMX personality: 2 of 4")))
      << view->answer().toStdString();
  const auto info = daemon->rdmGet(universe, uid, rdm_pid::deviceInfo);
  ASSERT_TRUE(info && info->size() == 19);
  const int footprint = u16(*info, 10);
  // Must hold for the check of channel footprint + 1 below, which has to lie past the first light
  // and still inside the other's 17 slots.
  ASSERT_LT(footprint, 17);
  EXPECT_EQ(cell(1, Column::Footprint), QString::number(footprint));
  EXPECT_TRUE(cell(1, Column::Personality).startsWith("2 of 4"))
      << cell(1, Column::Personality).toStdString();
  ASSERT_NE(device(uid), nullptr);
  EXPECT_EQ(device(uid)->channelCount(), footprint);
  // The first light's channels end at its new footprint; the other's go on.
  EXPECT_TRUE(
      gridLine(footprint).startsWith(QString("Channel 1.%1 (Dummy Moving Light: ").arg(footprint)))
      << gridLine(footprint).toStdString();
  // Cuts the line at its first colon and compares the whole of that part, so the first light's
  // name in front of "Spot" would fail the test.
  EXPECT_EQ(gridLine(footprint + 1).section(':', 0, 0),
            QString("Channel 1.%1 (Spot").arg(footprint + 1))
      << gridLine(footprint + 1).toStdString();
}

// The cases run in order on row 2 and build on each other: the refused 497 must leave the 200 of
// the case before it. An answer is the view's text after the action, and the effect is checked at
// the responder and, where it shows there, in the table and the rig.
TEST_F(FixtureViewTest, EachActionTakesEffectAndShowsTheAnswer) {
  const std::string uid = cell(2, Column::Uid).toStdString();
  const QString who = QString::fromStdString(uid);
  const struct {
    std::function<void()> act;
    QString answer;
    std::function<bool()> effect;  // as OLA's client reads it
  } cases[] = {
      {[&] { view->identify(2, true); }, who + " identify state: on",
       [&] {
         return daemon->rdmGet(universe, uid, rdm_pid::identify) == std::string(1, '\1') &&
                cell(2, Column::Identify) == "on";
       }},
      {[&] { view->identify(2, false); }, who + " identify state: off",
       [&] { return daemon->rdmGet(universe, uid, rdm_pid::identify) == std::string(1, '\0'); }},
      {[&] { view->setLabel(2, "Spot 2"); }, who + " device label: Spot 2",
       [&] {
         return daemon->rdmGet(universe, uid, rdm_pid::deviceLabel) == "Spot 2" &&
                cell(2, Column::Label) == "Spot 2" && device(uid)->name == "Spot 2";
       }},
      {[&] { view->setStartAddress(2, "200"); }, who + " DMX start address: 200",
       [&] {
         // At 200 the light covers channels 200 to 216, clear of the other one at 1 to 17, so its
         // overlap mark has to go as well.
         return startAddress(uid) == 200 && cell(2, Column::Start) == "1.200" &&
                device(uid)->start == 200 && cell(2, Column::Overlap).isEmpty();
       }},
      {[&] { view->setStartAddress(2, "497"); },
       "RDM on universe 1: the DMX start address of " + who + " (17 slots) is 1..496, not 497",
       [&] { return startAddress(uid) == 200; }},
      {[&] { view->refresh(2); }, who + " read again", [] { return true; }},
  };
  // The effect is worked out after wait(), as the actions return before olad has answered.
  for (const auto& c : cases) {
    c.act();
    wait();
    EXPECT_EQ(view->answer(), c.answer);
    EXPECT_TRUE(c.effect()) << c.answer.toStdString();
  }
}

// Two failures of different kinds: the rack answers and refuses, and later the responder does not
// answer on this universe at all. In both the table and the rig keep what they had.
TEST_F(FixtureViewTest, ARefusalOrAVanishedResponderIsSaidAndTheRigKept) {
  const QString rack = cell(0, Column::Uid);
  view->setLabel(0, "Rack");
  wait();
  EXPECT_EQ(view->answer(), "RDM on universe 1: responder " + rack +
                                " refuses the device label: Unsupported command class");
  // The refused text must not stay in the table as if it had been taken.
  EXPECT_EQ(cell(0, Column::Label), "Dummy Dimmer");

  // The responders' port moves to another universe: they are gone from this one.
  const std::size_t devices = host.rig().devices.size();
  ASSERT_TRUE(daemon->patch(universe + 1));
  view->identify(1, true);
  wait();
  // Only the beginning is compared, as the reason after it is not what this test is about.
  EXPECT_TRUE(view->answer().startsWith("RDM on universe 1: ")) << view->answer().toStdString();
  EXPECT_EQ(host.rig().devices.size(), devices);
  EXPECT_EQ(view->table().rowCount(), 3);
}

// Works with a second daemon, because the one from SetUp has moving lights and dimmers that would
// add rows to the table.
TEST_F(RdmMenuTest, FixtureViewShowsASensorDevicesValues) {
  // An olad of its own whose Dummy plugin makes one sensor device only.
  std::string dummy = "enabled = true\nsensor_device_count = 1\n";
  // Sets the other kinds of device to 0 in the configuration, so that discovery finds the sensor
  // device and nothing else.
  for (const char* none : {"moving_light_count", "dimmer_count", "dummy_device_count",
                           "ack_timer_count", "advanced_dimmer_count", "network_device_count"}) {
    dummy += std::string(none) + " = 0\n";
  }
  // Ends the first daemon before the second is made.
  daemon.reset();
  daemon.emplace(OlaDaemon::Setup{{{"ola-dummy.conf", dummy}}, {}});
  ASSERT_TRUE(daemon->running());
  ASSERT_TRUE(daemon->patch(universe));
  const std::vector<std::string> uids = daemon->discover(universe);
  ASSERT_EQ(uids.size(), 1u);
  RdmClient client(daemon->port(), universe);
  const auto info = client.get(uids[0], rdm_pid::deviceInfo);
  ASSERT_TRUE(info && info->size() == 19);
  // Byte 18, the last of the device info, is the number of sensors.
  const int sensors = static_cast<std::uint8_t>((*info)[18]);
  // With no sensors the loop below would check nothing and still pass.
  ASSERT_GT(sensors, 0);

  window::MainWindow main(host, window::MainWindow::Memory::Forget);
  window::RdmMenu menu(host, main, daemon->port());
  window::FixtureView& view = menu.showFixtures(universe);
  // Waits on the view itself, which waitFor does not do, since that follows the menu.
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (view.busy() && std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QCoreApplication::processEvents();
  ASSERT_EQ(view.table().rowCount(), 1) << view.answer().toStdString();
  // The cell holds one entry per sensor, separated by "; ", in the order of the sensor numbers.
  const QStringList shown = view.table().item(0, window::FixtureView::Sensors)->text().split("; ");
  ASSERT_EQ(shown.size(), sensors) << shown.join("; ").toStdString();
  for (int n = 0; n < sensors; ++n) {
    // The sensor number goes out as one byte. Written with a count, so that sensor 0 sends a zero
    // byte and not empty data.
    const std::string number(1, static_cast<char>(n));
    const auto defined = client.get(uids[0], rdm_pid::sensorDefinition, number);
    ASSERT_TRUE(defined);
    // The Dummy's sensors read a new value each time: one within the
    // sensor's range, after its description.
    const QString prefix =
        QString::fromStdString(readSensorDefinition(*defined).description) + ": ";
    ASSERT_TRUE(shown[n].startsWith(prefix)) << shown[n].toStdString();
    bool whole = false;
    // The first word after the prefix is the value; whatever follows the space, such as a unit, is
    // left out. `whole` turns false when that word is not a full integer.
    const int value = shown[n].mid(prefix.size()).section(' ', 0, 0).toInt(&whole);
    ASSERT_TRUE(whole) << shown[n].toStdString();
    // Bytes 4-5 and 6-7 of the definition are the lower and upper end of the range, both signed:
    // 0xfff6 read by u16 is 65526 and becomes -10 after the cast. Without the cast a range below
    // zero would look like a huge lower limit.
    EXPECT_GE(value, static_cast<std::int16_t>(u16(*defined, 4))) << shown[n].toStdString();
    EXPECT_LE(value, static_cast<std::int16_t>(u16(*defined, 6))) << shown[n].toStdString();
  }
}

// The built host with --rig-rdm: the plug-in's device browser shows the
// discovered fixtures.
class RdmProgramTest : public ProgramTest {
 protected:
  // Does the same as the daemon fixture's SetUp, which this class cannot inherit since it builds
  // on ProgramTest.
  void SetUp() override {
    if (const auto why = OlaDaemon::unavailable()) GTEST_SKIP() << *why;
    daemon.emplace(DummyResponders{.movingLights = 2, .dimmers = 1});
    ASSERT_TRUE(daemon->running());
    ASSERT_TRUE(daemon->patch(1));
  }
  std::optional<OlaDaemon> daemon;
  TempDir folder{"kelvo-rdm"};
};

// Writes a script that loads the plug-in, opens its device browser and checks list and fields,
// then runs the host on it. The 5 entries are the rack, its two sub-devices and the two lights.
TEST_F(RdmProgramTest, DeviceBrowserShowsTheDiscoveredFixtures) {
  const std::vector<std::string> uids = daemon->discover(1);
  ASSERT_EQ(uids.size(), 3u);
  const std::string file = folder.file("browser.scn");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the host reads it. Of the two entries named "Dummy Moving Light" the script expects the
  // pick to land on the first, whose id is uids[1].
  std::ofstream(file) << "plugin Init\nwindow loadWindow\nwindow showWindow\n"
                         "click KelvoTestMain.kelvo_devices\n"
                         "expect KelvoDevices.devcount.text = \"5\"\n"
                         "expect KelvoDevices.devlist[0] = \"Dummy Dimmer\"\n"
                         "expect KelvoDevices.devlist[1] = \"Dummy Dimmer #1\"\n"
                         "expect KelvoDevices.devlist[3] = \"Dummy Moving Light\"\n"
                         "pick KelvoDevices.devlist \"Dummy Moving Light\"\n"
                         "expect KelvoDevices.myid.text = \""
                      << uids[1]
                      << "\"\n"
                         "expect KelvoDevices.mystart.text = \"1\"\n"
                         "expect KelvoDevices.mycount.text = \"17\"\n";
  const Outcome outcome =
      run({"--headless", "--module", KELVO_MODULE, "--rig-rdm", "1", "--ola-port",
           QString::number(daemon->port()), "--script", QString::fromStdString(file)});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out.toStdString() << outcome.err.toStdString();
  EXPECT_TRUE(outcome.out.contains("PASS")) << outcome.out.toStdString();
}

// The arguments after the program's name.
QStringList programLine(QStringList arguments) {
  arguments.prepend("kelvo-host");
  return arguments;
}

// The options are parsed without an olad. The refusals cover a value that is no number, too few
// values, an unknown parameter, two requests at once, an option that does not go with a listing,
// and a stray argument.
TEST(RdmCommandLine, ReadsTheRequestAndRefusesWhatItCannotDo) {
  const host::CommandLine line =
      host::parseCommandLine(programLine({"--headless", "--rdm-set", "3", "7a70:00000001",
                                          "device_label", "Spot 1", "--ola-port", "9011"}));
  // Stops here if the request was not read, before its fields are used.
  ASSERT_TRUE(line.rdmSet);
  EXPECT_EQ(line.rdmSet->universe, 3u);
  EXPECT_EQ(line.rdmSet->uid, "7a70:00000001");
  EXPECT_EQ(line.rdmSet->setting, RdmSetting::label);
  EXPECT_EQ(line.rdmSet->value, "Spot 1");
  EXPECT_EQ(line.dmx.port, 9011);
  // The four values were taken by --rdm-set; none was left over to be read as a script.
  EXPECT_TRUE(line.scripts.empty());
  EXPECT_EQ(host::parseCommandLine(programLine({"--rdm", "2"})).rdmList, 2u);

  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"--rdm", "x"}, "--rdm needs an OLA universe number (0..4294967295), not \"x\""},
      {{"--rdm-set", "1", "7a70:00000001", "identify_device"},
       "--rdm-set needs UNIVERSE UID PARAMETER VALUE (such as --rdm-set 1 7a70:00000001 "
       "dmx_start_address 100)"},
      {{"--rdm-set", "1", "7a70:00000001", "lamp_strikes", "3"},
       "--rdm-set: the host sets no RDM parameter \"lamp_strikes\"; it sets dmx_start_address, "
       "device_label, dmx_personality, identify_device"},
      {{"--rdm", "1", "--rdm-set", "1", "7a70:00000001", "identify_device", "true"},
       "--rdm and --rdm-set exclude each other"},
      {{"--rdm", "1", "--module", "m.so"},
       "--rdm and --rdm-set take no other option but --headless and --ola-port"},
      {{"--rdm", "1", "extra"}, "unexpected argument \"extra\""},
  };
  for (const auto& c : cases) {
    try {
      host::parseCommandLine(programLine(c.arguments));
      ADD_FAILURE() << c.arguments.join(' ').toStdString() << " was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.arguments.join(' ').toStdString();
    }
  }
}

// What OLA's own client reads of a responder, as --rdm prints it.
std::string listedAsOlaReadsIt(OlaDaemon& daemon, const std::string& uid) {
  const auto label = daemon.rdmGet(1, uid, rdm_pid::deviceLabel);
  const auto info = daemon.rdmGet(1, uid, rdm_pid::deviceInfo);
  if (!label || !info || info->size() != 19) return "unread " + uid;
  const int footprint = u16(*info, 10);
  return uid + " label \"" + *label + "\"" + " start " +
         (footprint == 0 ? "none" : std::to_string(u16(*info, 14))) + " footprint " +
         std::to_string(footprint);
}

// The UID, label, start and footprint of a line of --rdm.
std::string listedFields(const QString& line) {
  static const QRegularExpression fields(
      R"(^(\S+) (label "[^"]*") model .* (start \S+ footprint \d+) sub-devices \d+$)");
  const QRegularExpressionMatch m = fields.match(line);
  if (!m.hasMatch()) return "unlike a listing: " + line.toStdString();
  return (m.captured(1) + " " + m.captured(2) + " " + m.captured(3)).toStdString();
}

TEST_F(RdmProgramTest, ListingMatchesWhatOlaReports) {
  const std::vector<std::string> uids = daemon->discover(1);
  ASSERT_EQ(uids.size(), 3u);
  const Outcome outcome =
      run({"--headless", "--rdm", "1", "--ola-port", QString::number(daemon->port())});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  // Trimmed first, as the line break at the end would otherwise add an empty fourth line.
  const QStringList lines = outcome.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 3) << outcome.out.toStdString();
  for (std::size_t i = 0; i < uids.size(); ++i) {
    EXPECT_EQ(listedFields(lines[static_cast<int>(i)]), listedAsOlaReadsIt(*daemon, uids[i]));
  }
  EXPECT_TRUE(lines[0].endsWith("personality 1 of 1 start none footprint 0 sub-devices 2"))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains(" personality 1 of 4 (Full) start 1 footprint 17 "))
      << lines[1].toStdString();
}

// Each case is a run of the host of its own against the same daemon, so the values set stay from
// run to run. Exit code 0 means set and read back, 1 that the responder refused, and 2 that the
// request itself was wrong: an unknown parameter, a value out of range or a UID that discovery
// does not find.
TEST_F(RdmProgramTest, SettingIsReadBackOrRefusedWithItsReason) {
  const std::vector<std::string> uids = daemon->discover(1);
  ASSERT_EQ(uids.size(), 3u);
  const QString rack = QString::fromStdString(uids[0]);
  const QString light = QString::fromStdString(uids[1]);
  const QString port = QString::number(daemon->port());
  const auto set = [&](const QString& uid, const QString& parameter, const QString& value) {
    return run({"--headless", "--rdm-set", "1", uid, parameter, value, "--ola-port", port});
  };
  const struct {
    QString uid, parameter, value;
    int exitCode;
    QString says;  // on standard output for 0, else on standard error
  } cases[] = {
      {light, "dmx_start_address", "100", 0, light + " DMX start address: 100\n"},
      {light, "device_label", "Spot 1", 0, light + " device label: Spot 1\n"},
      {light, "identify_device", "true", 0, light + " identify state: on\n"},
      {light, "dmx_personality", "2", 0, light + " DMX personality: 2 of 4"},
      {rack + "/2", "dmx_start_address", "512", 0, rack + "/2 DMX start address: 512\n"},
      {rack + "/2", "dmx_start_address", "513", 2,
       "kelvo-host: RDM on universe 1: the DMX start address of " + rack +
           "/2 (1 slot) is 1..512, not 513\n"},
      {rack, "device_label", "Rack", 1,
       "kelvo-host: RDM on universe 1: responder " + rack +
           " refuses the device label: Unsupported command class\n"},
      {light, "lamp_hours", "3", 2,
       "kelvo-host: --rdm-set: the host sets no RDM parameter \"lamp_hours\"; it sets "
       "dmx_start_address, device_label, dmx_personality, identify_device"},
      {"7a70:7fffffff", "identify_device", "true", 2,
       "kelvo-host: RDM on universe 1: olad discovers no responder 7a70:7fffffff (it finds 3)"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = set(c.uid, c.parameter, c.value);
    EXPECT_EQ(outcome.exitCode, c.exitCode)
        << c.parameter.toStdString() << " " << c.value.toStdString() << ": "
        << outcome.err.toStdString();
    // The text has to be on the stream that fits the exit code: the answer on standard output, the
    // reason on standard error.
    const QString& said = c.exitCode == 0 ? outcome.out : outcome.err;
    EXPECT_TRUE(said.startsWith(c.says)) << said.toStdString();
  }
  // Read after the last run, which shows that the refused requests in between changed nothing on
  // the light.
  EXPECT_EQ(daemon->rdmGet(1, uids[1], rdm_pid::deviceLabel), "Spot 1");
  EXPECT_EQ(daemon->rdmGet(1, uids[1], rdm_pid::identify), std::string(1, '\1'));
  // Address 100 as the two raw bytes of the reply, high byte first.
  EXPECT_EQ(daemon->rdmGet(1, uids[1], rdm_pid::startAddress), bytes({0, 100}));
}

// Starting at 497, 17 slots would end at 513. The responder's reply before and after is compared
// byte for byte, so the address must not have moved to the nearest valid one either.
TEST_F(RdmProgramTest, StartAddressPastTheFootprintIsRefusedAndKept) {
  const std::vector<std::string> uids = daemon->discover(1);
  ASSERT_EQ(uids.size(), 3u);
  const QString light = QString::fromStdString(uids[1]);
  const auto before = daemon->rdmGet(1, uids[1], rdm_pid::startAddress);
  const Outcome outcome = run({"--headless", "--rdm-set", "1", light, "dmx_start_address", "497",
                               "--ola-port", QString::number(daemon->port())});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.err, "kelvo-host: RDM on universe 1: the DMX start address of " + light +
                             " (17 slots) is 1..496, not 497\n");
  EXPECT_EQ(daemon->rdmGet(1, uids[1], rdm_pid::startAddress), before);
}

// Needs no OLA installed, as nothing is expected to listen on port 1. The malformed UID ends with
// 2 and its own message, not with the missing olad's 1, which shows that it is checked before a
// connection is tried.
TEST_F(ProgramTest, RdmRunsWithoutOladEndWithTheReason) {
  const struct {
    QStringList arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"--rdm", "2"}, 1, "kelvo-host: RDM on universe 2: olad is not running on port 1\n"},
      {{"--rdm-set", "2", "7a70:00000001", "identify_device", "true"},
       1,
       "kelvo-host: RDM on universe 2: olad is not running on port 1\n"},
      // Refused before olad is asked.
      {{"--rdm-set", "2", "7a70:1", "identify_device", "true"},
       2,
       "kelvo-host: RDM on universe 2: \"7a70:1\" is not an RDM UID (such as 7a70:00000001, or "
       "7a70:00000001/2 for its sub-device 2)\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run(QStringList{"--headless", "--ola-port", "1"} + c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(outcome.err.toStdString(), c.says);
    // A failed run must not leave part of an answer on standard output, where a calling script
    // could take it for a result.
    EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
  }
}

// A missing olad ends this run with 2, where --rdm and --rdm-set end with 1: here the discovery
// only prepares the rig for the plug-in.
TEST_F(ProgramTest, RigRdmWithoutOladEndsTheRunWithTheReason) {
  const Outcome outcome =
      run({"--headless", "--info", "--module", KELVO_MODULE, "--rig-rdm", "2", "--ola-port", "1"});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_TRUE(outcome.err.contains("RDM discovery on universe 2: olad is not running on port 1"))
      << outcome.err.toStdString();
}

}  // namespace
}  // namespace kelvo::testing
