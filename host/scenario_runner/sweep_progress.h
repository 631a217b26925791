#pragma once

// Where a long fault sweep is, on standard error: on a terminal one line
// per file rewritten after every run, under CI (no terminal) a line every
// few seconds. "sweep FILE: 120 of 400 runs, 0:32 elapsed, about 1:25 left".

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace kelvo::scenario {

using SweepClock = std::chrono::steady_clock;

// The progress line of a file: runs done of runs planned, the time since
// the file's sweep began, and the time left at the pace so far.
std::string sweepProgressLine(const std::string& file, std::size_t done, std::size_t planned,
                              SweepClock::duration elapsed);

class SweepProgress {
 public:
  static constexpr std::chrono::seconds ciInterval{5};

  // `terminal`: the line is rewritten in place; else one is written when
  // `ciInterval` passed since the last (or since the file began, so a short
  // sweep writes none). `now` tells the time.
  SweepProgress(std::ostream& out, bool terminal,
                std::function<SweepClock::time_point()> now = SweepClock::now);

  // A file's sweep of `planned` runs begins.
  void begin(const std::string& file, std::size_t planned);
  // `done` of its runs have ended.
  void ran(std::size_t done);
  // The file's sweep has ended: a terminal's line ends with the last count.
  void end();

 private:
  std::ostream& out_;
  bool terminal_;
  std::function<SweepClock::time_point()> now_;
  std::string file_;
  std::size_t planned_ = 0;
  SweepClock::time_point start_;
  SweepClock::time_point lastLine_;
  bool lineOpen_ = false;
};

}  // namespace kelvo::scenario
