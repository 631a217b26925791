#pragma once

// The monitor's running flag and its seven filter flags in the shared state.

#include <QCheckBox>

#include "core/kelvo_test_code.h"
#include "platform/com/bool16.h"

namespace kelvo {

// A check box's tick as a 16-bit boolean: -1 when ticked, else 0.
inline com::Bool16 tick(const QCheckBox& box) {
  return box.isChecked();
}

// Clears monitorRunning and every filter flag.
inline void stopMonitor(KelvoTestCode& c) noexcept {
  c.monitorRunning = false;
  c.clearFilterFlags();
}

}  // namespace kelvo
