#pragma once

#include <cstdint>
#include <functional>

#include <QObject>

#include "platform/com/export.h"

namespace forms {

// The millisecond timer: an enabled switch, an interval in milliseconds (0
// allowed) and a tick on the GUI thread. The first tick comes one interval
// after enabling; none comes while disabled. The tick's argument is the
// milliseconds since the timer was enabled.
class KELVO_FORMS_API MsTimer : public QObject {
  Q_OBJECT
 public:
  explicit MsTimer(QObject* parent = nullptr);
  ~MsTimer() override;

  bool enabled() const noexcept;
  void setEnabled(bool enabled);
  std::int32_t interval() const noexcept;
  // Negative intervals fail with the invalid-property-value error.
  void setInterval(std::int32_t ms);
  void onTick(std::function<void(std::int64_t milliseconds)> handler);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  struct State;
  State* state_;
};

}  // namespace forms
