#pragma once

// The device browser and its channel window against the recording host:
// every window unloaded, the shared state zeroed, the helper set as Init
// sets it, message boxes recorded.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "devices/KelvoDevices.h"
#include "devices/KelvoTestChannels.h"
#include "platform/forms/message_box.h"
#include "tests/support/box_texts.h"
#include "tests/support/recording_host.h"
#include "tests/support/shared_state_reset.h"
#include "tests/support/window_states.h"
#include "tool/KelvoTestMain.h"

namespace kelvo::testing {

// A device whose channel i (from 1) is numbered start + i - 1 and named
// "Ch i", with the action "Act i".
inline RecordingHost::Device device(std::string name, std::int32_t channels,
                                    std::int32_t start = 1) {
  RecordingHost::Device d{.name = std::move(name), .channelCount = channels, .startAddress = start};
  for (std::int32_t i = 1; i <= channels; ++i) {
    d.channels.push_back(ChannelInfo{.Number = start + i - 1,
                                     .MinVal = 0,
                                     .MaxVal = 255,
                                     .ChannelName = "Ch " + std::to_string(i),
                                     .NoFade = false,
                                     .Action = "Act " + std::to_string(i)});
  }
  return d;
}

// The entries of a drop-down list, in order.
inline std::vector<std::string> entries(const forms::Control<forms::DropDownList>& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i));
  return texts;
}

// The text a text box shows.
inline std::string shown(const forms::Control<QLineEdit>& box) {
  return box->text().toStdString();
}

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unloadAll();
    resetSharedState();
    code().pluginHelper = com::Variant(host.helper());
    browser.startAddress = 0;
    tool.load();
  }
  void TearDown() override {
    unloadAll();
    resetSharedState();
  }

  static void unloadAll() {
    theWindow<KelvoTestMain>().unload();
    theWindow<KelvoDevices>().unload();
    theWindow<KelvoTestChannels>().unload();
    destroyClosedWindows();
  }

  // The tool window's Devices button.
  void openBrowser() { tool.kelvo_devices->click(); }
  // A pick of entry i in the device list, as the user makes it.
  void pick(int i) { browser.devlist->setCurrentIndex(i); }
  void channelDetails() { browser.Command1->click(); }

  // Row r of the channel window: its five texts and its two boxes ("x" when
  // checked), separated by '|'.
  std::string row(std::size_t r) const {
    const auto t = [](const forms::ControlPin<QLineEdit>& e) { return e->text().toStdString(); };
    const auto b = [](const forms::ControlPin<QCheckBox>& c) { return c->isChecked() ? "x" : ""; };
    return t(channels.mych(r)) + "|" + t(channels.mymax(r)) + "|" + t(channels.mymin(r)) + "|" +
           b(channels.myfade(r)) + "|" + t(channels.myname(r)) + "|" + t(channels.myaction(r)) +
           "|" + b(channels.myDim(r));
  }
  // How many rows, from the top, hold anything; the rows below them must be empty.
  std::size_t filledRows() const {
    std::size_t filled = 0;
    while (filled < KelvoTestChannels::rowCount && row(filled) != emptyRow) ++filled;
    for (std::size_t r = filled; r < KelvoTestChannels::rowCount; ++r)
      EXPECT_EQ(row(r), emptyRow) << "row " << r;
    return filled;
  }
  static constexpr const char* emptyRow = "||||||";

  // Only the calls of `object`.
  std::vector<std::string> callsOf(const std::string& object) const {
    std::vector<std::string> found;
    for (const std::string& call : host.calls()) {
      if (call.rfind(object + ".", 0) == 0) found.push_back(call);
    }
    return found;
  }

  RecordingHost host;
  forms::BoxRecorder boxes;
  KelvoTestMain& tool = theWindow<KelvoTestMain>();
  KelvoDevices& browser = theWindow<KelvoDevices>();
  KelvoTestChannels& channels = theWindow<KelvoTestChannels>();
};

inline const char* const tooManyChannels = "Es werden nur die ersten 20 Kanäle angezeigt !";

}  // namespace kelvo::testing
