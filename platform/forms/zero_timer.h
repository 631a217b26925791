#pragma once

class QObject;
class QTimerEvent;

namespace kelvo::forms {

// The millisecond timer's back-end for an interval of 0: Qt's zero timer,
// which fires whenever the event loop is idle, as timer events of its
// owner.
class ZeroTimer {
 public:
  explicit ZeroTimer(QObject& owner) : owner_(owner) {}

  bool running() const noexcept { return id_ != 0; }
  void start();
  void stop() noexcept;
  bool fired(const QTimerEvent& event) const noexcept;

 private:
  QObject& owner_;
  int id_ = 0;
};

}  // namespace kelvo::forms
