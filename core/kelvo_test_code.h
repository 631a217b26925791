#pragma once

// The shared state of the plug-in module: one instance per loaded module,
// all zero at load. Flags are the component model's 16-bit booleans
// (com::Bool16: true -1, false 0); a test for true accepts any non-zero
// value unless the reader says it compares with -1.

#include <cstdint>
#include <vector>

#include "core/host_api/devices.h"
#include "platform/com/bool16.h"
#include "platform/com/variant.h"
#include "platform/forms/form.h"

namespace kelvo {

struct KelvoTestCode {
  // The host's helper object, held as a tagged value with an object
  // reference; empty until Init. Kept until the next Init replaces it.
  com::Variant pluginHelper;

  com::Bool16 monitorRunning;

  // The message monitor's filter flags, copies of its check boxes.
  com::Bool16 showBeat;
  com::Bool16 showItem;
  com::Bool16 showChannel;
  com::Bool16 showDmxIn;
  com::Bool16 showMaster;
  com::Bool16 showSubmaster;
  com::Bool16 showRest;

  // Sets the seven filter flags to false.
  void clearFilterFlags() noexcept {
    showBeat = showItem = showChannel = showDmxIn = showMaster = showSubmaster = showRest = false;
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
