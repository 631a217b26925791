/*
 * Turns the run counts of a sweep into a progress line with elapsed and estimated time, and
 * decides when to write it. A sweep goes through begin, then ran after its runs, then end; begin
 * sets the start time that ran measures from. On a terminal each report overwrites the last,
 * elsewhere reports are spaced by time.
 */
#include "host/scenario_runner/sweep_progress.h"

#include <cstdio>
#include <utility>

namespace kelvo::scenario {

namespace {

// "1:05", "12:00:03".
std::string clockText(SweepClock::duration d) {
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  // 43203 seconds give 12 hours, 0 minutes and 3 seconds, shown as 12:00:03.
  const long long hours = total / 3600;
  const long long minutes = total / 60 % 60;
  const long long seconds = total % 60;
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, seconds);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, seconds);
  }
  return text;
}

}  // namespace

std::string sweepProgressLine(const std::string& file, std::size_t done, std::size_t planned,
                              SweepClock::duration elapsed) {
  std::string line = "sweep " + file + ": " + std::to_string(done) + " of " +
                     std::to_string(planned) + " runs, " + clockText(elapsed) + " elapsed";
  // With no run done there is no pace, and the division below would be by zero.
  if (done > 0 && done < planned) {
    // Divides before multiplying, which keeps the intermediate value small: 32 s for 120 of 400
    // runs leaves about 74 s, shown as 1:14.
    const auto left =
        elapsed / static_cast<SweepClock::rep>(done) * static_cast<SweepClock::rep>(planned - done);
    line += ", about " + clockText(left) + " left";
  }
  return line;
}

SweepProgress::SweepProgress(std::ostream& out, bool terminal,
                             std::function<SweepClock::time_point()> now)
    : out_(out), terminal_(terminal), now_(std::move(now)) {}

void SweepProgress::begin(const std::string& file, std::size_t planned) {
  file_ = file;
  planned_ = planned;
  start_ = now_();
  lastLine_ = start_;
  // Shows the zero count at once on a terminal; elsewhere no time has passed yet, so normally
  // nothing is written.
  ran(0);
}

void SweepProgress::ran(std::size_t done) {
  const SweepClock::time_point now = now_();
  const std::string line = sweepProgressLine(file_, done, planned_, now - start_);
  if (terminal_) {
    // Back to the line's start, the old text cleared.
    out_ << "\r\033[K" << line << std::flush;
    lineOpen_ = true;
    return;
  }
  if (now - lastLine_ < ciInterval) return;
  lastLine_ = now;
  out_ << line << std::endl;
}

void SweepProgress::end() {
  if (lineOpen_) out_ << std::endl;
  lineOpen_ = false;
}

}  // namespace kelvo::scenario
