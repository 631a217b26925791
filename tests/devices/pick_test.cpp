// A pick in the device list: the device's properties in their order, its
// special channels, and a failing host call part way through.

#include <string>
#include <vector>

#include "platform/com/error.h"
#include "tests/devices/devices_fixture.h"

namespace kelvo::testing {
namespace {

// Picks entries in the browser's device list and compares the host calls, the shared state and the
// window's fields afterwards. Devices are added before the window opens, because the load
// enumerates them then. A pick reads eight properties in a fixed order, with the special channels
// last, so a failure there leaves the plain fields new and the special ones old. The device built
// here has a filled, a mixed and an empty list, to cover each way a list can end up.
RecordingHost::Device spot() {
  RecordingHost::Device d = device("Spot 1", 16, 20);
  d.id = "SPOT-001";
  d.ddf = "generic/spot.ddf";
  d.invertedPan = 1;
  d.special =
      SpecialChannelInfo{.Dimmer = {com::Variant(std::int32_t{25})},
                         .Gobo = {},
                         .Color = {com::Variant("Open"), com::Variant("Red"), com::Variant(2.5)},
                         .Pan = 20,
                         .PanFine = 21,
                         .Tilt = 22,
                         .TiltFine = -1};
  return d;
}

const std::vector<std::string> pickCalls = {
    "HostDevice.Name()",         "HostDevice.Id()",
    "HostDevice.StartAddress()", "HostDevice.ChannelCount()",
    "HostDevice.InvertedPan()",  "HostDevice.InvertedTilt()",
    "HostDevice.DDF()",          "HostDevice.SpecialChannels()"};

TEST_F(BrowserTest, PickShowsTheDevicesPropertiesInOrder) {
  host.addDevice(device("Dimmer", 1));
  host.addDevice(spot());
  openBrowser();
  // The load has already read each device's name; without this those calls would stand before the
  // pick's own.
  host.clearCalls();

  pick(1);
  EXPECT_EQ(host.calls(), pickCalls);
  // The selection is the zero-based list index, which is also the device's slot in the shared
  // array.
  EXPECT_EQ(code().selectedDevice, 1);
  EXPECT_EQ(code().deviceChannelCount, 16);
  EXPECT_EQ(browser.startAddress, 20);
  EXPECT_EQ(browser.dname->text().toStdString(), "Spot 1");
  EXPECT_EQ(shown(browser.myid), "SPOT-001");
  EXPECT_EQ(shown(browser.mystart), "20");
  EXPECT_EQ(shown(browser.mycount), "16");
  EXPECT_EQ(shown(browser.myip), "True");
  EXPECT_EQ(shown(browser.myit), "False");
  EXPECT_EQ(shown(browser.myddf), "generic/spot.ddf");

  // The entries come as Variants of different types and are listed as text, the number 2.5 among
  // them.
  EXPECT_EQ(entries(browser.mycolor), (std::vector<std::string>{"Open", "Red", "2.5"}));
  // A list with entries starts on its first one, while an empty one stays at -1, as mygobo shows
  // below.
  EXPECT_EQ(browser.mycolor->listIndex(), 0);
  EXPECT_EQ(entries(browser.mydim), std::vector<std::string>{"25"});
  EXPECT_EQ(browser.mydim->listIndex(), 0);
  EXPECT_EQ(browser.mygobo->count(), 0);
  EXPECT_EQ(browser.mygobo->listIndex(), -1);
  EXPECT_EQ(shown(browser.mypan), "20");
  EXPECT_EQ(shown(browser.mypanfine), "21");
  EXPECT_EQ(shown(browser.mytilt), "22");
  EXPECT_EQ(shown(browser.mytiltfine), "-1");
  EXPECT_TRUE(boxes.boxes().empty());

  // The next pick replaces the lists rather than adding to them.
  pick(0);
  EXPECT_EQ(browser.mycolor->count(), 0);
  EXPECT_EQ(browser.mycolor->listIndex(), -1);
  EXPECT_EQ(browser.mydim->count(), 0);
  EXPECT_EQ(shown(browser.mypan), "0");
}

TEST_F(BrowserTest, AnyNonZeroFlagShowsTrue) {
  // The 2 matters most: a comparison with 1 or with -1, the usual COM True, would show it as
  // False.
  const std::int16_t flags[] = {0, 1, -1, 2};
  for (std::int16_t flag : flags) {
    RecordingHost::Device d = device("D", 1);
    d.invertedPan = flag;
    d.invertedTilt = flag;
    host.addDevice(d);
  }
  openBrowser();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(flags[i]);
    // All four devices are called "D", so only the index tells them apart.
    pick(i);
    const char* expected = flags[i] != 0 ? "True" : "False";
    EXPECT_EQ(shown(browser.myip), expected);
    EXPECT_EQ(shown(browser.myit), expected);
  }
}

// Fields written before the failing call keep their new contents; those
// after it keep what they showed.
TEST_F(BrowserTest, AFailingSpecialChannelsEndsThePickKeepingWhatWasWritten) {
  host.addDevice(spot());
  RecordingHost::Device second = device("Wash", 20, 40);
  second.id = "WASH-1";
  host.addDevice(second);
  openBrowser();
  // Fills the fields from the first device, so that anything left over after the failing pick can
  // be recognized.
  pick(0);
  host.clearCalls();

  host.log().failMember("HostDevice", "SpecialChannels");
  pick(1);
  // The failing call is logged as well, and since it is the last of the eight, the list matches
  // that of a successful pick.
  EXPECT_EQ(host.calls(), pickCalls);
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{"Host error in HostDevice.SpecialChannels"});
  EXPECT_EQ(code().selectedDevice, 1);
  EXPECT_EQ(code().deviceChannelCount, 20);
  EXPECT_EQ(browser.startAddress, 40);
  EXPECT_EQ(browser.dname->text().toStdString(), "Wash");
  EXPECT_EQ(shown(browser.myid), "WASH-1");
  // Changed from the first device's "True", as InvertedPan is read before the failure.
  EXPECT_EQ(shown(browser.myip), "False");
  // Still the first device's colors: the lists are not emptied until SpecialChannels has answered.
  EXPECT_EQ(entries(browser.mycolor), (std::vector<std::string>{"Open", "Red", "2.5"}));
  EXPECT_EQ(shown(browser.mypan), "20");
}

}  // namespace
}  // namespace kelvo::testing
