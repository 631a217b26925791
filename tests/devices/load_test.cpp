// The browser's Load: the host's count, the table and the list in the
// collection's order, the view mode, and what a failing or surprising host
// does to it.

#include <string>
#include <vector>

#include "platform/com/error.h"
#include "tests/devices/devices_fixture.h"

namespace kelvo::testing {
namespace {

// Opens the browser window against a recording host and checks what its load reads and shows.
// Devices are added, or answers scripted, before the window opens, because the load reads the host
// at that moment. The checks then compare the controls, the shared devices array and deviceCount,
// the log of host calls and the recorded message boxes. A test that needs a second load unloads
// the window first, since reopening a hidden one does not load it again.
TEST_F(BrowserTest, NoDevicesShowZeroAnEmptyListAndKeepOneEmptySlot) {
  openBrowser();
  ASSERT_TRUE(browser.isVisible());
  EXPECT_EQ(browser.devcount->text().toStdString(), "0");
  EXPECT_EQ(browser.devlist->count(), 0);
  EXPECT_EQ(browser.devlist->listIndex(), -1);
  EXPECT_EQ(code().deviceCount, 0);
  ASSERT_EQ(code().devices.size(), 1u);
  EXPECT_FALSE(code().devices[0]);
  EXPECT_EQ(host.calls(), (std::vector<std::string>{"Helper.Devices()", "Devices.Count()",
                                                    "Helper.Devices()", "Devices._NewEnum()"}));
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(BrowserTest, ListsTheNamesInTheCollectionsOrderWithNothingPicked) {
  for (const char* name : {"Wash", "Spot", "Äther-Beam"}) host.addDevice(device(name, 1));
  openBrowser();

  EXPECT_EQ(browser.devcount->text().toStdString(), "3");
  EXPECT_EQ(entries(browser.devlist), (std::vector<std::string>{"Wash", "Spot", "Äther-Beam"}));
  EXPECT_EQ(browser.devlist->listIndex(), -1);
  EXPECT_EQ(code().deviceCount, 3);
  ASSERT_EQ(code().devices.size(), 4u);
  EXPECT_FALSE(code().devices[3]);
  // The names are the only thing the load reads from a device, once each; other properties wait
  // for a pick.
  EXPECT_EQ(callsOf("HostDevice"), std::vector<std::string>(3, "HostDevice.Name()"));
  EXPECT_EQ(code().devices[1]->Name(), "Spot");
}

TEST_F(BrowserTest, ViewModeIsShownAsLoadedAndNotFollowed) {
  const struct {
    std::int32_t mode;
    const char* shown;
  } cases[] = {{0, "???"}, {1, "Exec"}, {2, "Edit"}, {3, "???"}, {-1, "???"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The loop leaves the window loaded, so without the unload the new mode would not be read.
    browser.unload();
    code().viewMode = c.mode;
    openBrowser();
    EXPECT_EQ(browser.ViewM->text().toStdString(), c.shown);
  }
  code().viewMode = 1;
  browser.hide();
  openBrowser();
  EXPECT_EQ(browser.ViewM->text().toStdString(), "???");
}

// The count and the enumeration are two reads of the host's collection.
TEST_F(BrowserTest, DevicesBeyondTheCountAreKeptAndListed) {
  for (const char* name : {"A", "B", "C"}) host.addDevice(device(name, 2));
  host.script("Devices.Count", com::Variant(std::int32_t{1}));
  openBrowser();

  EXPECT_EQ(browser.devcount->text().toStdString(), "1");
  EXPECT_EQ(entries(browser.devlist), (std::vector<std::string>{"A", "B", "C"}));
  // The label keeps the host's answer of 1, while deviceCount ends at the 3 devices enumerated.
  EXPECT_EQ(code().deviceCount, 3);
  ASSERT_EQ(code().devices.size(), 4u);
  EXPECT_FALSE(code().devices[3]);

  pick(2);
  EXPECT_EQ(browser.dname->text().toStdString(), "C");
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(BrowserTest, SlotsBeyondTheEnumerationStayEmpty) {
  host.addDevice(device("A", 2));
  host.script("Devices.Count", com::Variant(std::int32_t{3}));
  openBrowser();
  EXPECT_EQ(entries(browser.devlist), std::vector<std::string>{"A"});
  // The array is sized from the count, 3 + 1 = 4, though the enumeration fills only slot 0.
  ASSERT_EQ(code().devices.size(), 4u);
  EXPECT_TRUE(code().devices[0]);
  for (std::size_t slot = 1; slot < 4; ++slot) EXPECT_FALSE(code().devices[slot]);
}

// A Load step that fails ends the Load there: the window stays loaded with
// what was written, and the Devices click shows the error instead of it.
TEST_F(BrowserTest, AFailingOrUnfitHostEndsTheLoadAtThatStep) {
  struct Case {
    const char* name;
    std::int32_t count;
    bool failSecondName;
    const char* box;
    const char* devcount;
    std::vector<std::string> listed;
  };
  // 40000 is above 32767, the signed 16-bit limit, and fails before the label is written, so
  // "Text1" stays. -1 fits and is shown, then fails as an array size. In the last row the count
  // and the first name are already written when the second name throws.
  const Case cases[] = {
      {"count beyond 16 bits", 40000, false, "Overflow", "Text1", {}},
      {"negative count", -1, false, "Subscript out of range", "-1", {}},
      {"second name fails", 2, true, "no name", "2", {"A"}},
  };
  host.addDevice(device("A", 1));
  host.addDevice(device("B", 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser.unload();
    boxes.clear();
    host.script("Devices.Count", com::Variant(c.count));
    // Each case makes a new lambda, so n starts at 0 again and the throw falls on the second Name
    // call of that load.
    host.scriptCall("HostDevice.Name", [&c, n = 0](com::Args&) mutable {
      if (c.failSecondName && ++n == 2) throw com::Error(com::codes::hostError, "no name");
      return com::Variant("A");
    });

    openBrowser();
    EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{c.box});
    EXPECT_TRUE(browser.isLoaded());
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.devcount->text().toStdString(), c.devcount);
    EXPECT_EQ(entries(browser.devlist), c.listed);
  }
}

}  // namespace
}  // namespace kelvo::testing
