#include "host/dmx_output.h"

namespace kelvo::host {

DmxOutput::DmxOutput(const ChannelOutput& output, Sink sink)
    : output_(output), sink_(std::move(sink)) {
  timer_.setTimerType(Qt::PreciseTimer);
  // A tick a little after the period, so that every tick finds a frame due
  // when the output changes continuously.
  timer_.setInterval(
      static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(framePeriod).count()));
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick(Clock::now()); });
}

bool DmxOutput::tick(Clock::time_point now) {
  if (sentAt_ && now - *sentAt_ < framePeriod) return false;
  Frame frame;
  for (int c = 1; c <= ChannelOutput::channelCount; ++c) {
    frame[static_cast<std::size_t>(c - 1)] = static_cast<std::uint8_t>(output_.value(c));
  }
  if (sentAt_ && frame == last_ && now - *sentAt_ < refreshPeriod) return false;
  last_ = frame;
  sentAt_ = now;
  sink_(frame);
  return true;
}

void DmxOutput::start() {
  timer_.start();
}

}  // namespace kelvo::host
