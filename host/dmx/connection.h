#pragma once

// The state of the host's link to the OLA daemon, as the host window shows
// it: the universes, each side's state and since when, how many frames went
// out and came in in the last second, and the frames received on the input
// universe with the time and priority of the last. Lives on the
// user-interface thread; the link's threads change it through queued calls.
// Each change of a side's state is told once, with its time.

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/dmx/link_state.h"
#include "host/dmx/settings.h"

namespace kelvo::host {

class DmxConnection : public QObject {
  Q_OBJECT
 public:
  // An input connected to olad that had no frame for this long is said to
  // have none (a console that stopped sending, or none at all).
  static constexpr std::chrono::seconds quietAfter{3};

  // `report` is told of each change of a side's state, with its time.
  DmxConnection(DmxSettings settings, std::function<void(const std::string&)> report);

  // From the sender: connected, not answering, a universe without an
  // output port, not running.
  void setOutputState(const DmxSideState& state);
  // From the receiver: connected, not answering or not running; whether
  // frames come is the connection's own to tell.
  void setInputReach(DmxLinkState reach);
  void setFramesPerSecond(int frames);
  void setFramesInPerSecond(int frames);
  // A frame came in on the input universe, with the priority olad gave it.
  void frameReceived(std::uint8_t priority);
  // Once a second: an input without frames for quietAfter has none, and
  // the seconds it has had none move on.
  void tick();
  // Starts afresh for other settings: nothing attempted, nothing counted.
  void restart(DmxSettings settings);

  const DmxSettings& settings() const { return settings_; }
  // Nothing until the first attempt has ended.
  const std::optional<DmxSideState>& outputState() const { return output_; }
  std::optional<DmxLinkState> inputState() const { return input_; }
  // When the output's state last changed (invalid before the first attempt).
  QDateTime outputSince() const { return outputSince_; }
  int framesPerSecond() const { return framesPerSecond_; }
  int framesInPerSecond() const { return framesInPerSecond_; }
  std::uint64_t framesReceived() const { return framesReceived_; }
  // Invalid before the first frame.
  QDateTime lastFrame() const { return lastFrame_; }
  // The last frame's priority (none before the first).
  std::optional<std::uint8_t> inputPriority() const { return inputPriority_; }

  // Each side's state in words ("connected", "olad on port 9010 does not
  // answer", ...), with since when.
  std::string outputText() const;
  std::string inputText() const;
  // One line for the output and one for the input, those that are used.
  std::string text() const;

 signals:
  void changed();

 private:
  // The input's state from the receiver's reach and the frames' times.
  void updateInput();
  std::string outputWords() const;
  std::string inputWords() const;

  DmxSettings settings_;
  std::function<void(const std::string&)> report_;
  // Nothing until the first attempt has ended.
  std::optional<DmxSideState> output_;
  std::optional<DmxLinkState> inputReach_;
  std::optional<DmxLinkState> input_;
  QDateTime outputSince_;
  QDateTime inputSince_;
  int framesPerSecond_ = 0;
  int framesInPerSecond_ = 0;
  std::uint64_t framesReceived_ = 0;
  QDateTime lastFrame_;
  // When the input connected or its last frame came, whichever is later.
  std::chrono::steady_clock::time_point heardAt_;
  std::optional<std::uint8_t> inputPriority_;
};

}  // namespace kelvo::host
