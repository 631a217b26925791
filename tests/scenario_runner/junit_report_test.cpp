// kelvo-host's --junit report of a --script and a --fault-sweep run over a
// passing and a failing file: valid XML with the right counts, and the
// terminal report the same as without it; the report of any text a plug-in
// or a file name can carry is well-formed XML.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "host/scenario_runner/junit_report.h"
#include "tests/support/temp_dir.h"

namespace {

struct Suite {
  int tests = 0;     // the attribute
  int failures = 0;  // the attribute
  int skipped = 0;   // the attribute
  int cases = 0;     // <testcase> elements
  int failed = 0;    // <failure> elements
  std::string firstFailure;
};

// The totals come from the root element. Suites are keyed by name, so two of the same name would
// share one entry.
struct Report {
  int tests = 0;
  int failures = 0;
  std::map<std::string, Suite> suites;
};

struct HostRun {
  int status = -1;
  QByteArray output;
};

// Runs the host in FAILING_DIR, so the scenario files can be given by bare name. The output is
// stdout alone, as QProcess keeps stderr apart by default.
HostRun runHost(const QStringList& arguments) {
  QProcess host;
  host.setWorkingDirectory(FAILING_DIR);
  host.start(KELVO_HOST, QStringList{"--headless", "--timeout", "20"} + arguments);
  EXPECT_TRUE(host.waitForFinished(120000));
  return {host.exitCode(), host.readAllStandardOutput()};
}

// A missing attribute reads as an empty text, which toInt turns into 0.
int number(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(QString::fromLatin1(name)).toInt();
}

// Reads the report; a parse error fails the test with its place.
Report readReport(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  QXmlStreamReader xml(&file);
  Report report;
  // The suite opened last, which takes the cases and failures that follow. A std::map does not
  // move its entries, so the pointer stays valid when further suites are added.
  Suite* suite = nullptr;
  while (!xml.atEnd()) {
    // Closing tags and text are passed over. atEnd also turns true on a parse error, so broken XML
    // ends the loop and is reported after it.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"testsuites") {
      report.tests = number(xml, "tests");
      report.failures = number(xml, "failures");
    } else if (xml.name() == u"testsuite") {
      suite =
          &report.suites[xml.attributes().value(QStringLiteral("name")).toString().toStdString()];
      suite->tests = number(xml, "tests");
      suite->failures = number(xml, "failures");
      suite->skipped = number(xml, "skipped");
    } else if (xml.name() == u"testcase" && suite) {
      ++suite->cases;
    } else if (xml.name() == u"failure" && suite) {
      // The old count is compared, so the text is kept for the first failure and later ones are
      // just counted.
      if (suite->failed++ == 0) suite->firstFailure = xml.readElementText().toStdString();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                               << xml.lineNumber();
  return report;
}

TEST(JUnitReport, ScriptRunHasOneCasePerFileAndTheSameTerminalReport) {
  const kelvo::testing::TempDir dir;
  const std::string path = dir.file("script.xml");
  const QStringList files{"--script", "passes.scn", "wrong_expectation.scn"};
  // The two runs differ by --junit alone, so a difference in their output can be laid to that
  // option.
  const HostRun plain = runHost(files);
  const HostRun reported = runHost(files + QStringList{"--junit", QString::fromStdString(path)});
  EXPECT_EQ(reported.status, 1);
  EXPECT_EQ(reported.output, plain.output);

  const Report report = readReport(path);
  EXPECT_EQ(report.tests, 2);
  EXPECT_EQ(report.failures, 1);
  // The suite is taken from begin() below, so an empty map has to stop the test here.
  ASSERT_EQ(report.suites.size(), 1U);
  const Suite& suite = report.suites.begin()->second;
  EXPECT_EQ(suite.tests, 2);
  EXPECT_EQ(suite.cases, 2);
  EXPECT_EQ(suite.failures, 1);
  EXPECT_EQ(suite.failed, 1);
  // The failure's text is the whole FAIL line in the terminal's form, with the quotes back as
  // plain characters after the XML is read.
  EXPECT_EQ(suite.firstFailure,
            "FAIL wrong_expectation.scn:7: expected KelvoTestMain.caption = \"Kelvo Interface "
            "Test\", got \"Kelvo Schnittstellen Test\"");
}

TEST(JUnitReport, SweepHasOneCasePerSweptCallAndOneForAFileThatFailsUnswept) {
  const kelvo::testing::TempDir dir;
  const std::string path = dir.file("sweep.xml");
  const HostRun run = runHost({"--fault-sweep", "passes.scn", "wrong_expectation.scn", "--junit",
                               QString::fromStdString(path)});
  EXPECT_EQ(run.status, 1);

  const Report report = readReport(path);
  ASSERT_EQ(report.suites.size(), 2U);
  const Suite& swept = report.suites.at("passes.scn");
  // A lower bound, so that the test does not depend on the exact number of calls the scenario
  // makes; the next line then holds the attribute to the elements found.
  EXPECT_GE(swept.tests, 20);
  EXPECT_EQ(swept.cases, swept.tests);
  EXPECT_EQ(swept.failures, 0);
  EXPECT_EQ(swept.skipped, 0);
  const Suite& unswept = report.suites.at("wrong_expectation.scn");
  EXPECT_EQ(unswept.cases, 1);
  EXPECT_EQ(unswept.failed, 1);
  // The unswept file adds its one case: 20 swept calls would make a total of 21.
  EXPECT_EQ(report.tests, swept.tests + 1);
  EXPECT_EQ(report.failures, 1);
}

// Texts XML 1.0 cannot hold, in every place a text goes: each comes out
// escaped, and the file parses.
TEST(JUnitReport, AnyTextGivesWellFormedXml) {
  using namespace std::string_literals;
  struct Text {
    // A std::string, since the first text has a NUL in the middle; its s suffix keeps the full
    // length, where a plain literal would be cut at the NUL.
    std::string raw;
    const char* shown;  // how the report writes it
  };
  const Text texts[] = {
      {"nul \0 here"s, "nul \\x00 here"},
      {"bell \a, escape \x1b[2J, line\nbreak", "bell \\x07, escape \\x1b[2J, line\\nbreak"},
      {"non \xEF\xBF\xBE and \xEF\xBF\xBF", "non \\ufffe and \\uffff"},
      {"cut \xC3 and stray \xFF\xFE bytes", "cut \\xc3 and stray \\xff\\xfe bytes"},
      {"markup <a href=\"x\">&amp;</a>", "markup <a href=\"x\">&amp;</a>"},
  };
  const kelvo::testing::TempDir dir;
  for (const Text& t : texts) {
    SCOPED_TRACE(t.shown);
    kelvo::scenario::JUnitReport junit;
    junit.beginSuite("suite " + t.raw);
    junit.addFailure("failed " + t.raw, "file " + t.raw, "saw " + t.raw, std::chrono::seconds(1));
    junit.skip("skipped " + t.raw, "file " + t.raw, "why " + t.raw);
    const std::string path = dir.file("texts.xml");
    // write returns a value just when it failed, so an empty result is the good one.
    ASSERT_FALSE(junit.write(path).has_value());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<std::string> read;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      for (const auto& attribute : xml.attributes()) {
        // The time attribute holds a duration and none of the texts. The reader has already
        // resolved XML entities, so the markup text is expected back exactly as it went in.
        if (attribute.name() != u"time") read.push_back(attribute.value().toString().toStdString());
      }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Each place has its own prefix, so a text that was lost or badly escaped is named by where it
    // stood.
    for (const char* place : {"suite ", "failed ", "file ", "saw ", "skipped ", "why "}) {
      EXPECT_NE(std::find(read.begin(), read.end(), place + std::string(t.shown)), read.end())
          << place;
    }
  }
}

}  // namespace
