#pragma once

// The monitor's running flag and its seven filter flags in the shared state.

#include <cstdint>

#include <QCheckBox>

#include "core/kelvo_test_code.h"

namespace kelvo {

// A check box's tick as a 16-bit boolean: -1 when ticked, else 0.
inline std::int16_t tick(const QCheckBox& box) {
  return box.isChecked() ? -1 : 0;
}

// Clears monitorRunning and every filter flag.
inline void stopMonitor(KelvoTestCode& c) noexcept {
  c.monitorRunning = 0;
  c.clearFilterFlags();
}

}  // namespace kelvo
