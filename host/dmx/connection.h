#pragma once

// The state of the host's link to the OLA daemon, as the host window shows
// it: the universes, whether output and input are connected, and how many
// frames went out in the last second. Lives on the user-interface thread;
// the link's threads change it through queued calls.

#include <QObject>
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
  bool absenceReported_ = false;
};

}  // namespace kelvo::host
