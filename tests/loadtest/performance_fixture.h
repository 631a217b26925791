#pragma once

// The performance window shown with its defaults against the recording
// host, its timer on a stepped clock, its generator on a fixed seed,
// message boxes recorded, and the writes the host was given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "loadtest/KelvoTestPerformance.h"
#include "platform/forms/message_box.h"
#include "platform/forms/random.h"
#include "platform/forms/timer.h"
#include "tests/support/box_texts.h"
#include "tests/support/recording_host.h"
#include "tests/support/shared_state_reset.h"

namespace kelvo::testing {

// One SetChannel the host was given, and whether UserInteraction came
// since the write before it.
struct Write {
  std::int32_t channel;
  std::int32_t value;
  bool interaction;
};

class PerformanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    w.unload();
    code().pluginHelper = com::Variant(host.helper());
    host.scriptCall("Stream.UserInteraction", [this](com::Args&) {
      interaction = true;
      return com::Variant();
    });
    host.scriptCall("Stream.SetChannel", [this](com::Args& a) {
      writes.push_back({a[0].toI4(), a[1].toI4(), interaction});
      interaction = false;
      return com::Variant();
    });
    w.show();
  }
  void TearDown() override {
    w.unload();
    resetSharedState();
  }

  // Lets the timer tick `ticks` times, or fewer when the test ends first.
  void step(int ticks = 1) {
    for (int n = 0; n < ticks && clock->step(); ++n) {
    }
  }
  // Lets the timer tick until the test ends; a finite test ends by itself.
  void runToEnd() {
    while (clock->step()) {
    }
  }

  std::vector<std::int32_t> channels() const {
    std::vector<std::int32_t> c;
    for (const Write& write : writes) c.push_back(write.channel);
    return c;
  }

  // Buttons and timer of an idle window.
  void expectIdle() const {
    EXPECT_EQ(w.testRunning, 0);
    EXPECT_TRUE(w.BStart->isEnabled());
    EXPECT_FALSE(w.BStop->isEnabled());
    EXPECT_FALSE(w.stime.enabled());
  }

  RecordingHost host;
  forms::BoxRecorder boxes;
  // Installed before the window's timer is first enabled; a test that
  // resets it runs the timer on the system's clock.
  std::optional<forms::SteppedClock> clock{std::in_place};
  forms::FixedSeed seed{20240601};
  KelvoTestPerformance& w = theWindow<KelvoTestPerformance>();
  std::vector<Write> writes;
  bool interaction = false;
};

// The channels from `first` to `last`, `passes` times over.
inline std::vector<std::int32_t> passesOver(std::int32_t first, std::int32_t last, int passes = 1) {
  std::vector<std::int32_t> c;
  for (int p = 0; p < passes; ++p)
    for (std::int32_t ch = first; ch <= last; ++ch) c.push_back(ch);
  return c;
}

}  // namespace kelvo::testing
