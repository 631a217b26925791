#include "host/dmx/output.h"

#include <algorithm>

namespace kelvo::host {

DmxOutput::DmxOutput(const ChannelOutput& output, Sink sink)
    : output_(output), sink_(std::move(sink)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    tick(Clock::now());
    timer_.start(nextTick(Clock::now()));
  });
}

bool DmxOutput::tick(Clock::time_point now) {
  if (sentAt_ && now - *sentAt_ < framePeriod) return false;
  ChannelOutput::Picture picture;
  output_.picture(picture);
  const Frame& frame = picture.values;
  if (sentAt_ && frame == last_ && now - *sentAt_ < refreshPeriod) return false;
  last_ = frame;
  sentAt_ = now;
  sink_(frame);
  return true;
}

std::chrono::milliseconds DmxOutput::nextTick(Clock::time_point now) const {
  if (!sentAt_) return std::chrono::milliseconds(1);
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*sentAt_ + framePeriod - now);
  return std::max(wait, std::chrono::milliseconds(1));
}

void DmxOutput::start() {
  timer_.start(nextTick(Clock::now()));
}

}  // namespace kelvo::host
