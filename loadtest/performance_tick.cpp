// Start and the tick: the test's writes into the host.

#include <cmath>

#include "core/kelvo_test_code.h"
#include "loadtest/KelvoTestPerformance.h"
#include "platform/com/late_bound.h"

namespace kelvo {

namespace {

// A number in [0, 1) times 255, rounded to the nearest integer with halves
// to the even neighbour: 0 to 255, where 0 and 255 come half as often as
// any value between.
std::int32_t byteValue(double unit) {
  return static_cast<std::int32_t>(std::nearbyint(unit * 255.0));
}

com::Variant stream() {
  return com::get(code().pluginHelper, "MyStream");
}

}  // namespace

void KelvoTestPerformance::BStartClick() {
  rnd.seedFromTimeOfDay();
  commandCount = 0;
  currentChannel = startChannel;
  testRunning = true;
  firstCommand = true;
  BStart->setEnabled(false);
  BStop->setEnabled(true);
  stime.setEnabled(true);
}

bool KelvoTestPerformance::interactionDue() const {
  switch (interactionMode) {
    case 0:
      return true;
    case 1:
      return currentChannel == startChannel;
    case 2:
      return firstCommand.isTrue();
    default:
      return false;
  }
}

// The timer is off while a tick runs, so ticks never overlap and the next
// pause counts from the end of this one. A host call may let the window
// handle input meanwhile; a stop made there holds, since the timer comes on
// again only while the test still runs. A failing host call stops the test
// before its error is shown, so the host is not called again.
void KelvoTestPerformance::stimeTick() {
  stime.setEnabled(false);
  const std::int32_t value = byteValue(rnd.next());
  const bool interaction = interactionDue();
  firstCommand = false;
  try {
    if (interaction) com::call(stream(), "UserInteraction");
    com::Variant channel(currentChannel);
    com::Variant written(value);
    com::call(stream(), "SetChannel", com::ref(channel), com::ref(written), com::Bool16(false));
    currentChannel = channel.toI4();
  } catch (...) {
    stopTest();
    throw;
  }

  currentChannel = currentChannel < endChannel ? currentChannel + 1 : startChannel;
  if (commandLimit != -1) {
    if (commandCount >= commandLimit) {
      stopTest();
      return;
    }
    ++commandCount;
  }
  if (testRunning.isTrue()) stime.setEnabled(true);
}

}  // namespace kelvo
