#include "host/dmx/output.h"

namespace kelvo::host {

DmxOutput::DmxOutput(const ChannelOutput& output, Sink sink)
    : output_(output), sink_(std::move(sink)) {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick(Clock::now()); });
}

bool DmxOutput::tick(Clock::time_point now) {
  ChannelOutput::Picture picture;
  output_.picture(picture);
  const Frame& frame = picture.values;
  if (sentAt_ && frame == last_ && now - *sentAt_ < refreshPeriod) return false;
  last_ = frame;
  sentAt_ = now;
  sink_(frame);
  return true;
}

void DmxOutput::start() {
  tick(Clock::now());
  timer_.start(watchPeriod);
}

}  // namespace kelvo::host
