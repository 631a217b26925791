#pragma once

// The state of the host's link to the OLA daemon, as the host window shows
// it: the universes, whether output and input are connected, how many
// frames went out and came in in the last second, and the frames received
// on the input universe with the time of the last. Lives on the
// user-interface thread; the link's threads change it through queued calls.

#include <QDateTime>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/dmx/settings.h"

namespace kelvo::host {

class DmxConnection : public QObject {
  Q_OBJECT
 public:
  // `report` is told once, the first time olad does not answer.
  DmxConnection(DmxSettings settings, std::function<void(const std::string&)> report);

  void setOutputConnected(bool connected);
  void setInputConnected(bool connected);
  void setFramesPerSecond(int frames);
  void setFramesInPerSecond(int frames);
  // A frame came in on the input universe.
  void frameReceived();
  // Starts afresh for other settings: nothing attempted, nothing counted.
  void restart(DmxSettings settings);

  const DmxSettings& settings() const { return settings_; }
  // Nothing until the first attempt has ended.
  std::optional<bool> outputConnected() const { return output_; }
  std::optional<bool> inputConnected() const { return input_; }
  int framesPerSecond() const { return framesPerSecond_; }
  int framesInPerSecond() const { return framesInPerSecond_; }
  std::uint64_t framesReceived() const { return framesReceived_; }
  // Invalid before the first frame.
  QDateTime lastFrame() const { return lastFrame_; }

  // One line for the output and one for the input, those that are used.
  std::string text() const;

 signals:
  void changed();

 private:
  void attempted(bool connected);

  DmxSettings settings_;
  std::function<void(const std::string&)> report_;
  // Nothing until the first attempt has ended.
  std::optional<bool> output_;
  std::optional<bool> input_;
  int framesPerSecond_ = 0;
  int framesInPerSecond_ = 0;
  std::uint64_t framesReceived_ = 0;
  QDateTime lastFrame_;
  bool absenceReported_ = false;
};

}  // namespace kelvo::host
