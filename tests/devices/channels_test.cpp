// update_channels and the channel window: which rows fill, what each row asks
// the host, the box above twenty channels, refreshing on a pick, Exit and
// Close, and the life of both windows.

#include <limits>
#include <string>
#include <vector>

#include "platform/com/error.h"
#include "tests/devices/devices_fixture.h"
#include "tests/support/window_states.h"

namespace kelvo::testing {
namespace {

// Drives the windows through their own buttons and list, then compares the row texts, the boxes
// and the host's call log. openBrowser reads the devices into a table, pick selects one and reads
// its details, and channelDetails fills and shows the channel window from that selection. Devices
// must therefore be added before openBrowser, and clearCalls placed ahead of the step whose calls
// are checked. The selection and the table live in code(), apart from the windows, and outlast a
// closed browser window.
TEST_F(BrowserTest, ChannelDetailsBeforeAnyPickShowsTwentyEmptyRows) {
  openBrowser();
  host.clearCalls();
  channelDetails();
  EXPECT_TRUE(channels.isVisible());
  EXPECT_EQ(filledRows(), 0u);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(BrowserTest, TwentyRowsAtMostWithTheBoxAboveTwentyChannels) {
  const struct {
    std::int32_t channels;
    bool box;
    std::size_t rows;
  } cases[] = {{1, false, 1}, {19, false, 19}, {20, false, 20}, {21, true, 20}, {24, true, 20}};
  for (const auto& c : cases) host.addDevice(device("D", c.channels));
  openBrowser();

  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].channels);
    // A visible channel window would refresh on the pick already; hidden, it is filled by
    // channelDetails alone, and the visibility check below proves that it was shown again.
    channels.hide();
    pick(i);
    boxes.clear();
    host.clearCalls();
    channelDetails();
    EXPECT_EQ(boxTexts(boxes), cases[i].box ? std::vector<std::string>{tooManyChannels}
                                            : std::vector<std::string>{});
    if (cases[i].box) {
      EXPECT_EQ(boxes.boxes()[0].title, "KelvoTest");
    }
    EXPECT_EQ(filledRows(), cases[i].rows);
    // One Channel call per row: with 21 channels the box appears, 20 rows fill and channel 21 is
    // not asked for.
    EXPECT_EQ(callsOf("HostDevice").size(), cases[i].rows);
    EXPECT_TRUE(channels.isVisible());
  }
}

// Channel numbers passed to the device count from 1, while the dimmer question uses the absolute
// address: row 1 of a device starting at 100 asks for Channel 2 and for address 100 + 1 = 101, the
// only one scripted to answer true.
TEST_F(BrowserTest, RowRAsksForChannelRPlusOneAndTheDimmerAtStartPlusR) {
  host.addDevice(device("Par", 3, 100));
  host.scriptCall("Helper.ChannelIsDimmer",
                  [](com::Args& a) { return com::Variant(a[0].toI4() == 101); });
  openBrowser();
  pick(0);
  host.clearCalls();
  channelDetails();

  EXPECT_EQ(host.calls(), (std::vector<std::string>{
                              "HostDevice.Channel(I2 1)", "Helper.ChannelIsDimmer(I4 100)",
                              "HostDevice.Channel(I2 2)", "Helper.ChannelIsDimmer(I4 101)",
                              "HostDevice.Channel(I2 3)", "Helper.ChannelIsDimmer(I4 102)"}));
  EXPECT_EQ(row(0), "100|255|0||Ch 1|Act 1|");
  EXPECT_EQ(row(1), "101|255|0||Ch 2|Act 2|x");
  EXPECT_EQ(row(2), "102|255|0||Ch 3|Act 3|");
  EXPECT_EQ(filledRows(), 3u);
}

// NoFade counts as set when it is non-zero; the dimmer answer is converted
// to a boolean, empty and null counting as false.
TEST_F(BrowserTest, RowBoxesFollowNoFadeAndTheDimmerAnswer) {
  const struct {
    std::int16_t noFade;
    com::Variant dimmer;
    const char* row;
  } cases[] = {
      {-1, com::Variant(true), "7|200|10|x|Ch|Act|x"},
      {1, com::Variant(std::int32_t{1}), "7|200|10|x|Ch|Act|x"},
      {0, com::Variant(false), "7|200|10||Ch|Act|"},
      {2, com::Variant(), "7|200|10|x|Ch|Act|"},
      {0, com::Variant::null(), "7|200|10||Ch|Act|"},
  };
  RecordingHost::Device d{.name = "D", .channelCount = 5, .startAddress = 1};
  std::vector<com::Variant> answers;
  for (const auto& c : cases) {
    // Number is 7 in each row although the addresses asked are 1 to 5, which shows that the first
    // column comes from ChannelInfo and is not computed from the start address.
    d.channels.push_back(ChannelInfo{.Number = 7,
                                     .MinVal = 10,
                                     .MaxVal = 200,
                                     .ChannelName = "Ch",
                                     .NoFade = com::Bool16::fromRaw(c.noFade),
                                     .Action = "Act"});
    answers.push_back(c.dimmer);
  }
  host.addDevice(d);
  // Start address 1 makes row r ask for address r + 1, so the script finds its answer at index r.
  host.scriptCall("Helper.ChannelIsDimmer",
                  [&answers](com::Args& a) { return answers.at(a[0].toI4() - 1); });
  openBrowser();
  pick(0);
  channelDetails();
  for (std::size_t r = 0; r < 5; ++r) EXPECT_EQ(row(r), cases[r].row) << "row " << r;
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(BrowserTest, AShorterDeviceClearsTheRowsBelowIt) {
  host.addDevice(device("Long", 12));
  host.addDevice(device("Short", 3));
  host.script("Helper.ChannelIsDimmer", com::Variant(true));
  openBrowser();
  pick(0);
  channelDetails();
  // device() leaves NoFade false, so the ticks are set by hand to give the refresh something to
  // clear.
  for (std::size_t r = 0; r < 12; ++r) channels.myfade(r)->setChecked(true);
  ASSERT_EQ(filledRows(), 12u);

  pick(1);
  // filledRows also checks that rows 3 to 19 are empty, ticks included.
  EXPECT_EQ(filledRows(), 3u);
  EXPECT_EQ(row(2), "3|255|0||Ch 3|Act 3|x");
}

TEST_F(BrowserTest, APickRefreshesTheChannelWindowOnlyWhileItIsVisible) {
  host.addDevice(device("Beam", 24, 513));
  host.addDevice(device("Strobe", 2, 600));
  host.addDevice(device("Wash", 21, 700));
  openBrowser();
  // No device is picked yet, so this only makes the empty window visible, which the refresh on the
  // following picks depends on.
  channelDetails();

  pick(0);
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{tooManyChannels});
  EXPECT_EQ(row(0), "513|255|0||Ch 1|Act 1|");
  EXPECT_EQ(filledRows(), 20u);
  pick(2);
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>(2, tooManyChannels));
  EXPECT_EQ(row(0), "700|255|0||Ch 1|Act 1|");

  channels.Command1->click();
  EXPECT_FALSE(channels.isVisible());
  EXPECT_TRUE(channels.isLoaded());
  host.clearCalls();
  pick(1);
  EXPECT_TRUE(callsOf("Helper").empty());
  EXPECT_EQ(callsOf("HostDevice").size(), 8u);  // the pick's own reads, no Channel
  // The hidden window still holds the device picked before; channelDetails brings it up to date.
  EXPECT_EQ(row(0), "700|255|0||Ch 1|Act 1|");

  channelDetails();
  EXPECT_EQ(filledRows(), 2u);
  EXPECT_EQ(row(0), "600|255|0||Ch 1|Act 1|");
  EXPECT_EQ(boxes.boxes().size(), 2u);
}

// A failing call ends update_channels at that step: the rows it filled stay
// and the channel window is not shown.
TEST_F(BrowserTest, AFailingCallEndsTheRowsThere) {
  host.addDevice(device("D", 3, 10));
  RecordingHost::Device top = device("Top", 2);
  // Set after device() has numbered the channels, because its start + i - 1 would overflow with
  // this start.
  top.startAddress = std::numeric_limits<std::int32_t>::max();
  host.addDevice(top);
  openBrowser();
  pick(0);
  host.scriptCall("Helper.ChannelIsDimmer", [](com::Args& a) {
    if (a[0].toI4() == 11) throw com::Error(com::codes::hostError, "no patch");
    return com::Variant(true);
  });
  channelDetails();
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{"no patch"});
  EXPECT_FALSE(channels.isVisible());
  EXPECT_EQ(row(0), "10|255|0||Ch 1|Act 1|x");
  // The texts of a row go in before its dimmer question, so the failing row counts as filled but
  // has no tick; row 2 is not reached.
  EXPECT_EQ(row(1), "11|255|0||Ch 2|Act 2|");
  EXPECT_EQ(filledRows(), 2u);

  // The absolute channel of a row past the 32-bit range is an overflow, not
  // a wrapped number.
  boxes.clear();
  pick(1);
  host.clearCalls();
  channelDetails();
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{"Overflow"});
  // Row 0 asks for 2147483647 itself; adding 1 for row 1 fails before the host is asked.
  EXPECT_EQ(callsOf("Helper"), std::vector<std::string>{"Helper.ChannelIsDimmer(I4 2147483647)"});
  EXPECT_EQ(filledRows(), 2u);
}

TEST_F(BrowserTest, ExitHidesTheChannelWindowThenTheBrowser) {
  openBrowser();
  browser.cancel->click();
  EXPECT_FALSE(browser.isVisible());
  EXPECT_TRUE(browser.isLoaded());
  // Exit must not load a channel window that was not opened before.
  EXPECT_FALSE(channels.isLoaded());

  openBrowser();
  channelDetails();
  browser.cancel->click();
  EXPECT_FALSE(browser.isVisible());
  EXPECT_FALSE(channels.isVisible());
  EXPECT_TRUE(channels.isLoaded());
}

TEST_F(BrowserTest, HidingKeepsEverythingAndATitleBarCloseRebuildsTheListOnly) {
  host.addDevice(device("A", 2, 5));
  host.addDevice(device("B", 4, 30));
  openBrowser();
  pick(1);
  channelDetails();
  browser.cancel->click();

  host.clearCalls();
  openBrowser();
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(browser.devlist->listIndex(), 1);
  EXPECT_EQ(browser.dname->text().toStdString(), "B");

  // Holding a reference keeps the object alive, so an equal pointer later means the same device
  // and not a new one at a reused address.
  const com::Ptr<HostDevice> before = code().devices[1];
  closeByTitleBar(browser);
  EXPECT_FALSE(browser.isLoaded());
  EXPECT_TRUE(code().devices[1] == before);

  openBrowser();
  EXPECT_EQ(callsOf("Devices"),
            (std::vector<std::string>{"Devices.Count()", "Devices._NewEnum()"}));
  EXPECT_EQ(browser.devlist->count(), 2);
  EXPECT_EQ(browser.devlist->listIndex(), -1);
  EXPECT_EQ(browser.dname->text().toStdString(), "Label3");
  // The new list shows no selection, yet the last pick still stands in the shared state and in
  // startAddress, so the channel data remain those of device B.
  EXPECT_EQ(code().selectedDevice, 1);
  EXPECT_EQ(code().deviceChannelCount, 4);
  EXPECT_EQ(browser.startAddress, 30);
  EXPECT_TRUE(channels.isLoaded());
  EXPECT_EQ(filledRows(), 4u);
}

// The channel window closed through its title bar is gone: a pick leaves it
// unloaded, and "Channel Details" creates it afresh, filled and shown.
TEST_F(BrowserTest, AChannelWindowClosedByItsTitleBarIsCreatedAgainByChannelDetails) {
  host.addDevice(device("A", 2, 5));
  host.addDevice(device("B", 4, 30));
  openBrowser();
  pick(0);
  channelDetails();
  closeByTitleBar(channels);
  ASSERT_FALSE(channels.isLoaded());

  pick(1);
  EXPECT_FALSE(channels.isLoaded());
  EXPECT_TRUE(boxes.boxes().empty());

  channelDetails();
  EXPECT_TRUE(channels.isVisible());
  EXPECT_EQ(filledRows(), 4u);
  EXPECT_EQ(channels.mych(0)->text().toStdString(), "30");
  EXPECT_TRUE(boxes.boxes().empty());
}

// The table rebuilt with fewer devices than the last pick saw: the slot of
// that pick holds no device any more.
TEST_F(BrowserTest, ASlotWithoutADeviceAfterARebuildIsAnError) {
  for (const char* name : {"A", "B", "C"}) host.addDevice(device(name, 3));
  openBrowser();
  pick(2);
  channelDetails();
  const com::Variant first(code().devices[0]);
  closeByTitleBar(browser);

  host.script("Devices.Count", com::Variant(std::int32_t{1}));
  host.script("Devices._NewEnum", com::Variant(std::vector<com::Variant>{first}));
  openBrowser();
  // With Count 1 the table has two slots, 0 and 1, so the selection left from the earlier pick, 2,
  // lies past its end.
  ASSERT_EQ(code().devices.size(), 2u);
  host.clearCalls();
  boxes.clear();

  channelDetails();
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{
                                 "No device in slot 2 of the device list; pick a device first."});
  EXPECT_TRUE(host.calls().empty());
  // The three rows filled earlier are emptied although no device is found to replace them.
  EXPECT_EQ(filledRows(), 0u);

  pick(0);
  channelDetails();
  EXPECT_EQ(filledRows(), 3u);
}

}  // namespace
}  // namespace kelvo::testing
