#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>

#include "platform/com/export.h"

namespace forms {

// The millisecond timer: an enabled switch, an interval in milliseconds and
// a tick on the thread that owns it (the GUI thread). The first tick comes
// one interval after enabling, then one every interval, none while
// disabled; ticks never overlap. Disabling and enabling again starts the
// count afresh, so a tick that disables the timer while it works and
// enables it at its end gets its next tick one interval after that end.
// An interval of 0 ticks whenever the event loop has nothing else to do.
//
// Every tick stays on the grid of the enabling time (a late tick does not
// push the ones after it; ticks missed while the thread was busy are not
// made up). Ticks run through the handler guard; the tick's argument is the
// milliseconds since the timer was enabled.
class KELVO_FORMS_API MsTimer : public QObject {
  Q_OBJECT
 public:
  explicit MsTimer(QObject* parent = nullptr);
  ~MsTimer() override;

  bool enabled() const noexcept;
  void setEnabled(bool enabled);
  std::int32_t interval() const noexcept;
  // Negative intervals fail with the invalid-property-value error. A new
  // interval given while enabled starts a new wait of that interval.
  void setInterval(std::int32_t ms);
  void onTick(std::function<void(std::int64_t milliseconds)> handler);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void start();
  void stop() noexcept;
  void expired();
  void tick();

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace forms
