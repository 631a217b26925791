/*
 * Lets time pass in short turns of a local event loop, each followed by settle() and the caller's
 * eachTurn, until a deadline or a condition ends the wait.
 */
#include "host/scenario_runner/event_wait.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "host/scenario_runner/widget_tree.h"

namespace kelvo::scenario {

namespace {

// One turn: runs the event loop for `ms` milliseconds (0: what is pending).
void turn(int ms) {
  QEventLoop loop;
  QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
  settle();
}

}  // namespace

void runEventsFor(int ms, const std::function<void()>& eachTurn) {
  const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
  // The test comes last, so even a wait of 0 ms runs one turn.
  do {
    turn(std::min<int>(50, static_cast<int>(deadline.remainingTime())));
    if (eachTurn) eachTurn();
  } while (!deadline.hasExpired());
}

bool runEventsUntil(const std::function<bool()>& holds, int ms,
                    const std::function<void()>& eachTurn) {
  const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
  for (;;) {
    // Asked before the deadline is looked at, so a condition met during the last turn still
    // counts.
    if (holds()) return true;
    if (deadline.hasExpired()) return false;
    turn(std::min<int>(10, static_cast<int>(deadline.remainingTime())));
    if (eachTurn) eachTurn();
  }
}

}  // namespace kelvo::scenario
