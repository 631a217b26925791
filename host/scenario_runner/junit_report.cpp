/*
 * Gathers results in memory as suites of cases and writes them out as one JUnit XML document.
 * Cases go into the suite begun last, and the counts are worked out from the stored cases only
 * when write() runs. The document is built whole in a buffer before the file is written, and
 * writeJUnitReport() turns a failed write into an exit status.
 */
#include "host/scenario_runner/junit_report.h"

#include <iostream>
#include <string_view>
#include <utility>

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include "host/text/terminal_text.h"
#include "platform/com/whole_file.h"

namespace kelvo::scenario {

namespace {

// The text as XML can hold it: visible, and the two noncharacters that
// are valid UTF-8 but no XML character as escapes.
QString text(const std::string& s) {
  std::string out = host::visibleText(s);
  for (const auto& [character, escape] :
       {std::pair<std::string_view, std::string_view>{"\xEF\xBF\xBE", "\\ufffe"},
        {"\xEF\xBF\xBF", "\\uffff"}}) {
    // Resumes after the escape just written. In a text with the character between "a" and "b", it
    // is found at 1, six characters replace its three bytes, and the search goes on at 7, where
    // "b" now stands.
    for (std::size_t at = 0; (at = out.find(character, at)) != std::string::npos;) {
      out.replace(at, character.size(), escape);
      at += escape.size();
    }
  }
  return QString::fromStdString(out);
}

struct Counts {
  int tests = 0;
  int failures = 0;
  int skipped = 0;
  double seconds = 0;
};

// Takes a range of anything with `failure`, `skipped` and `seconds`, so one suite and the whole
// report are counted alike.
template <typename Cases>
Counts countOf(const Cases& cases) {
  Counts c;
  for (const auto& one : cases) {
    // Counts failed and skipped cases too: three cases with one failed and one skipped give tests
    // 3, failures 1, skipped 1.
    ++c.tests;
    if (one.failure) ++c.failures;
    if (one.skipped) ++c.skipped;
    c.seconds += one.seconds;
  }
  return c;
}

void writeCounts(QXmlStreamWriter& xml, const Counts& c) {
  xml.writeAttribute("tests", QString::number(c.tests));
  xml.writeAttribute("failures", QString::number(c.failures));
  // Constant, since Counts tells only failures and skips apart.
  xml.writeAttribute("errors", "0");
  xml.writeAttribute("skipped", QString::number(c.skipped));
  xml.writeAttribute("time", QString::number(c.seconds, 'f', 3));
}

}  // namespace

void JUnitReport::beginSuite(const std::string& name) {
  suites_.push_back({name, {}});
}

// A case added before a suite was begun still needs a place, so a default suite is opened for it.
JUnitReport::Suite& JUnitReport::current() {
  if (suites_.empty()) beginSuite("kelvo-host");
  return suites_.back();
}

void JUnitReport::add(const std::string& name, const std::string& file, const Verdict& verdict,
                      std::chrono::duration<double> time) {
  // A case with neither failure nor skip reason is one that passed.
  Case c{name, file, std::nullopt, std::nullopt, time.count()};
  // The report line shows control characters as escapes, which keeps the
  // XML free of characters it cannot hold.
  if (!verdict.passed) c.failure = reportLine(file, verdict);
  current().cases.push_back(std::move(c));
}

void JUnitReport::addFailure(const std::string& name, const std::string& file,
                             const std::string& message, std::chrono::duration<double> time) {
  // The message is kept as given; text() makes it fit for XML when the report is written.
  current().cases.push_back({name, file, message, std::nullopt, time.count()});
}

void JUnitReport::skip(const std::string& name, const std::string& file,
                       const std::string& reason) {
  // Zero seconds: a skipped case adds to the tests but not to the time.
  current().cases.push_back({name, file, std::nullopt, reason, 0});
}

// Answers the problem as text, or nothing when the file was written. Only com::WriteFailure is
// caught; other exceptions go on to the caller.
std::optional<std::string> JUnitReport::write(const std::string& path) const {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("testsuites");
  // The totals are attributes of the root element, which must be written before its first child,
  // so the cases of all suites are gathered and counted up front.
  std::vector<Case> all;
  for (const Suite& s : suites_) all.insert(all.end(), s.cases.begin(), s.cases.end());
  writeCounts(xml, countOf(all));
  for (const Suite& s : suites_) {
    xml.writeStartElement("testsuite");
    xml.writeAttribute("name", text(s.name));
    writeCounts(xml, countOf(s.cases));
    for (const Case& c : s.cases) {
      xml.writeStartElement("testcase");
      xml.writeAttribute("classname", text(c.file));
      xml.writeAttribute("name", text(c.name));
      xml.writeAttribute("time", QString::number(c.seconds, 'f', 3));
      if (c.failure) {
        xml.writeStartElement("failure");
        xml.writeAttribute("message", text(*c.failure));
        xml.writeCharacters(text(*c.failure));
        xml.writeEndElement();
      }
      if (c.skipped) {
        xml.writeStartElement("skipped");
        xml.writeAttribute("message", text(*c.skipped));
        xml.writeEndElement();
      }
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  // Checked before the file is written, so a document that could not be made never reaches `path`.
  if (xml.hasError()) return path + ": the report cannot be made";
  try {
    com::writeWholeFile(path, std::string_view(out.constData(), out.size()));
  } catch (const com::WriteFailure& e) {
    return e.what();
  }
  return std::nullopt;
}

// Answers `status` unchanged when no report was asked for or the report was written. A failed
// write answers 2 whatever the status was, so a run that ended with 1 then gives 2.
int writeJUnitReport(const JUnitReport& report, const std::optional<std::string>& path,
                     int status) {
  if (!path) return status;
  if (const auto problem = report.write(*path)) {
    // The problem can contain the path as the user gave it, so it is made visible before it goes
    // to the terminal.
    std::cerr << "kelvo-host: " << host::visibleText(*problem) << std::endl;
    return 2;
  }
  return status;
}

}  // namespace kelvo::scenario
