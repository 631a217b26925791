/*
 * Registers a zero timer on its owner and keeps its id; 0 means none, which is also Qt's answer on
 * failure, so stop() may be repeated.
 */
#include "platform/forms/zero_timer.h"

#include <stdexcept>

#include <QObject>
#include <QTimerEvent>

namespace kelvo::forms {

void ZeroTimer::start() {
  id_ = owner_.startTimer(0, Qt::PreciseTimer);
  if (id_ == 0) throw std::runtime_error("the millisecond timer could not start");
}

void ZeroTimer::stop() noexcept {
  if (id_ != 0) owner_.killTimer(id_);
  id_ = 0;
}

bool ZeroTimer::fired(const QTimerEvent& event) const noexcept {
  return id_ != 0 && event.timerId() == id_;
}

}  // namespace kelvo::forms
