/*
 * Carries a run's progress as lines of text over a file descriptor and turns such lines back into
 * state. The writer formats one line per report and hands it to write(), which loops until it is
 * all out. Free text goes through escaped() first, so a line break in it cannot end the line
 * early, and feed() undoes that with unescaped(). The reader keeps the newest report of each kind.
 */
#include "host/scenario_runner/progress.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace kelvo::scenario {

namespace {

std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      // The backslash is doubled so that a backslash followed by the letter n in the text does not
      // come back as a line break.
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // The increment is done before either arm reads text[i], so both see the character after the
      // backslash. A lone backslash at the end fails the test above and is kept as it is.
      out += text[++i] == 'n' ? '\n' : text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

// The number at the start of `text`, and the rest after one blank.
template <class Number = int>
std::optional<Number> leadingNumber(std::string_view& text) {
  Number n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  // Only one blank goes: "12  x" gives 12 and " x", so a message that starts with a blank keeps
  // it.
  if (text.starts_with(' ')) text.remove_prefix(1);
  return n;
}

}  // namespace

void ProgressWriter::write(const std::string& text) const {
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category(), "scenario progress");
    // write() may take only part of the text; the loop goes on with what is left.
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ProgressWriter::starting(int line) const {
  write("line " + std::to_string(line) + "\n");
}

void ProgressWriter::finished(const Verdict& verdict) const {
  if (verdict.passed) {
    write("pass\n");
  } else {
    write("fail " + std::to_string(verdict.line) + " " + escaped(verdict.message) + "\n");
  }
}

void ProgressWriter::calls(std::size_t count) const {
  write("calls " + std::to_string(count) + "\n");
}

void ProgressWriter::fault(int line, std::string_view call) const {
  write("fault " + std::to_string(line) + " " + escaped(call) + "\n");
}

void ProgressReader::feed(std::string_view line) {
  if (line.starts_with("line ")) {
    line.remove_prefix(5);
    if (const std::optional<int> n = leadingNumber(line)) lastLine_ = *n;
  } else if (line.starts_with("calls ")) {
    line.remove_prefix(6);
    calls_ = leadingNumber<std::size_t>(line);
  } else if (line.starts_with("fault ")) {
    line.remove_prefix(6);
    const int at = leadingNumber(line).value_or(0);
    fault_ = FaultedCall{at, unescaped(line)};
  } else if (line == "pass") {
    verdict_ = Verdict::pass();
  } else if (line.starts_with("fail ")) {
    line.remove_prefix(5);
    const int at = leadingNumber(line).value_or(0);
    verdict_ = Verdict::fail(at, unescaped(line));
  } else {
    // An unknown line counts as a failure of the statement that was started last.
    verdict_ = Verdict::fail(lastLine_,
                             "expected the scenario's progress, got \"" + std::string(line) + "\"");
  }
}

}  // namespace kelvo::scenario
