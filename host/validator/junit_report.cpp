/*
 * Builds the validator's results into one JUnit suite held in a string, which writeReport then
 * puts into a file. The totals come first, so the results are gone through for them before the
 * cases are written in the order given.
 */
#include "host/validator/junit_report.h"

#include <sstream>

#include "platform/com/whole_file.h"

namespace kelvo::validator {

namespace {

// Text for an attribute: markup characters as entities, other control
// characters (which XML 1.0 cannot hold) as blanks.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        // A bare line break in an attribute is read back as a blank, so it is written as a
        // character reference.
        out += "&#10;";
        break;
      default:
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative there, count as below 0x20 and turn into blanks.
        out += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? ' ' : c;
    }
  }
  return out;
}

int count(const std::vector<CheckResult>& results, CheckResult::Kind kind) {
  int n = 0;
  for (const CheckResult& r : results) n += r.kind == kind ? 1 : 0;
  return n;
}

}  // namespace

std::string junitXml(const std::string& module, const std::vector<CheckResult>& results) {
  double total = 0;
  for (const CheckResult& r : results) total += r.seconds;
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml << "<testsuites>\n";
  // Errors are a fixed 0, as CheckResult has no such kind: a check passes, fails or is skipped.
  xml << "  <testsuite name=\"kelvo-host --validate " << escaped(module) << "\" tests=\""
      << results.size() << "\" failures=\"" << count(results, CheckResult::Kind::Failed)
      << "\" errors=\"0\" skipped=\"" << count(results, CheckResult::Kind::Skipped) << "\" time=\""
      << total << "\">\n";
  for (const CheckResult& r : results) {
    xml << "    <testcase classname=\"validate.level" << r.level << "\" name=\"" << escaped(r.name)
        << "\" time=\"" << r.seconds << "\"";
    // A passed case closes its own tag and moves on, so below this only failed and skipped ones
    // remain.
    if (r.kind == CheckResult::Kind::Passed) {
      xml << "/>\n";
      continue;
    }
    const char* element = r.kind == CheckResult::Kind::Failed ? "failure" : "skipped";
    xml << ">\n      <" << element << " message=\"" << escaped(r.text) << "\"/>\n";
    xml << "    </testcase>\n";
  }
  xml << "  </testsuite>\n</testsuites>\n";
  return xml.str();
}

void writeReport(const std::string& file, const std::string& text) {
  com::writeWholeFile(file, text);
}

}  // namespace kelvo::validator
