#pragma once

// The shared state of the plug-in module: one instance per loaded module,
// all zero at load. Booleans are 16-bit (true -1, false 0); a test for true
// accepts any non-zero value unless the reader says it compares with -1.

#include <cstdint>
#include <vector>

#include "core/host_api/devices.h"
#include "platform/com/variant.h"
#include "platform/forms/form.h"

namespace kelvo {

struct KelvoTestCode {
  // The host's helper object, held as a tagged value with an object
  // reference; empty until Init. Kept until the next Init replaces it.
  com::Variant pluginHelper;

  std::int16_t monitorRunning = 0;

  // The message monitor's filter flags, copies of its check boxes.
  std::int16_t showBeat = 0;
  std::int16_t showItem = 0;
  std::int16_t showChannel = 0;
  std::int16_t showDmxIn = 0;
  std::int16_t showMaster = 0;
  std::int16_t showSubmaster = 0;
  std::int16_t showRest = 0;

  // Sets the seven filter flags to false.
  void clearFilterFlags() noexcept {
    showBeat = showItem = showChannel = showDmxIn = showMaster = showSubmaster = showRest = 0;
  }

  // The device browser's table: slots 0 to deviceCount.
  std::vector<com::Ptr<HostDevice>> devices;
  std::int16_t deviceCount = 0;
  std::int16_t selectedDevice = 0;
  std::int32_t deviceChannelCount = 0;

  std::int32_t viewMode = 0;
  std::int32_t maxChannel = 0;
};

// This module's shared state.
KelvoTestCode& code() noexcept;

// This module's loaded windows, in load order.
forms::LoadedForms& loadedForms() noexcept;

}  // namespace kelvo
