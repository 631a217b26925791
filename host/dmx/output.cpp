#include "host/dmx/output.h"

#include <algorithm>

namespace kelvo::host {

namespace {

// The whole milliseconds, rounded up, from `now` to `then`; none when past.
std::chrono::milliseconds until(DmxOutput::Clock::time_point then,
                                DmxOutput::Clock::time_point now) {
  return then <= now ? std::chrono::milliseconds{0}
                     : std::chrono::ceil<std::chrono::milliseconds>(then - now);
}

}  // namespace

DmxOutput::DmxOutput(ChannelOutput& output, Sink sink) : output_(output), sink_(std::move(sink)) {
  change_.setSingleShot(true);
  change_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&change_, &QTimer::timeout, [this] { handChange(); });
  refresh_.setSingleShot(true);
  refresh_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&refresh_, &QTimer::timeout, [this] { refresh(); });
}

DmxOutput::~DmxOutput() {
  output_.setChangeNotification(this, {});
}

bool DmxOutput::tick(Clock::time_point now) {
  ChannelOutput::Picture picture;
  output_.picture(picture);
  const Frame& frame = picture.values;
  if (sentAt_ && frame == last_ && now - *sentAt_ < refreshPeriod) return false;
  last_ = frame;
  sentAt_ = now;
  out_ = sink_(frame);
  return true;
}

void DmxOutput::start() {
  tick(Clock::now());
  output_.setChangeNotification(this, [this] { noteChange(); });
  refresh_.start(std::chrono::duration_cast<std::chrono::milliseconds>(refreshPeriod));
}

void DmxOutput::noteChange() {
  // Once armed, the timer takes in every change until it fires.
  if (!change_.isActive()) change_.start(0);
}

void DmxOutput::handChange() {
  const Clock::time_point now = Clock::now();
  // Close to the sink's next frame a change goes out at once; before, it
  // waits for the gap's end or that closeness, whichever comes first. Once
  // the sink's next frame is past, the sink is idle or its answer old.
  const Clock::time_point close = out_ - outLead;
  Clock::time_point due = *sentAt_ + shortestGap;
  if (now < close) due = std::min(due, close);
  if (const auto wait = until(due, now); wait.count() > 0 && (now < close || now >= out_)) {
    change_.start(wait);
    return;
  }
  tick(now);
}

void DmxOutput::refresh() {
  const Clock::time_point now = Clock::now();
  tick(now);
  refresh_.start(std::max(until(*sentAt_ + refreshPeriod, now), std::chrono::milliseconds{1}));
}

}  // namespace kelvo::host
