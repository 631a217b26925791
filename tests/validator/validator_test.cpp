// kelvo-host --validate against modules with one fault each: every one
// fails exactly the check meant for its fault, with a message that names
// the fault; the sound module passes every check.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "host/scenario_runner/process_bounds.h"

namespace {

// The validator's budgets for one call, four times as long under the
// address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
const std::string initBudget = "4 s";
const std::string callBudget = "1 s";
#else
const std::string initBudget = "1 s";
const std::string callBudget = "250 ms";
#endif
const std::string initStopped = "Init took more than its budget of " + initBudget + " (stopped)";
const std::string messageStopped =
    "MessageHandle(9, 0, 0) before Init took more than its budget of " + callBudget + " (stopped)";

struct Case {
  const char* module;  // validator_<module>_module.so
  const char* check;   // the one check that fails, none for the sound module
  const char* saw;     // what its line must say, "%d" standing for any number
  // The name the module gives the processes it starts, none of which may be
  // left once the validator has ended.
  const char* started = nullptr;
  enum class Needs { Nothing, Bounds, HeapCount };
  // Bounds: runs only where a check's processes can be bounded; HeapCount:
  // only where the allocator tells the heap in use (not under the address
  // sanitizer).
  Needs needs = Needs::Nothing;
};

const Case cases[] = {
    {"none", nullptr, nullptr},
    {"reference_leak", "reference-counts",
     "Configure left the plug-in object with 2 references, 1 before: a reference leaked"},
    {"unreleased_object", "release-at-end",
     "after the host let go of everything: an object of the module was not released"},
    {"crashing_message", "plugin-members", "during MessageHandle(42, 0, 0) before Init"},
    {"throwing_entry", "unregister-round-trip",
     "DllUnregisterServer threw an exception (unregistering is not written yet) instead of "
     "answering a result code"},
    {"hanging_init", "plugin-members", initStopped.c_str()},
    {"slow_message", "plugin-members", messageStopped.c_str()},
    {"data_entry", "entry-points", "DllCanUnloadNow is exported, but not as a function"},
    {"windowless", "window-walk",
     "the tool answers IExternalWindow but loadWindow never loads a window"},
    {"ignored_lock", "can-unload-now",
     "DllCanUnloadNow answered 0x00000000 (ok) while LockServer(true) held the module (its "
     "factory released): the lock does not keep the module"},
    {"bad_text", "plugin-members",
     "ModuleInfo before Init: Title is not valid UTF-8: \"Faulty \\xc3(plug-in)\""},
    {"reused_record", "plugin-members",
     "ModuleInfo before Init read again answered the record of the read before, not a new one"},
    {"changed_record", "plugin-members",
     "ModuleInfo before Init read again changed the record the host held from the read before: "
     "Title was \"Faulty plug-in\", now \"Faulty plug-in, read 2\""},
    {"crash_at_release", "plugin-members", "during the host lets go of the plug-in after Term"},
    {"stray_thread", "plugin-members",
     "the module called the host from a thread other than the host's: Helper.Project from "
     "thread %d (\"faulty-worker\") during Enable"},
    {"foreign_registration", "register",
     "DllRegisterServer entered no class for this module's file"},
    {"refusing_factory", "class-factory",
     "the factory of {3E6B1C52-7A0D-4F8E-9C21-55D0A4B7E963} made no plug-in: the plug-in is not "
     "ready"},
    {"any_class", "unknown-class",
     "answered 0x00000000 (ok), not 0x80040111 (class not available)"},
    {"any_interface", "identity", "plug-in object answered an interface it cannot have"},
    {"init_leak", "load-cycles",
     "over the second half of the load cycles, more than 32768: memory piled up", nullptr,
     Case::Needs::HeapCount},
    {"message_leak", "message-storm",
     "over the second half of the storm, more than 131072: memory piled up", nullptr,
     Case::Needs::HeapCount},
    {"walk_leak", "long-walk",
     "over the second half of the walk, more than 131072: memory piled up", nullptr,
     Case::Needs::HeapCount},
    {"swallowed_error", "fault-sweep",
     "Helper.Project in Enable failing: in Enable: expected the error in a box or in the failing "
     "host call, got neither"},
    {"reentrant_message", "plugin-members",
     "MessageHandle(14, 0, 0) after Init, no window open failed: message 14 was sent from within "
     "32 nested broadcasts"},
    {"lost_name", "plugin-members",
     "PluginName by name failed: Object doesn't support this property or method"},
    {"lost_window_name", "plugin-members",
     "IExternalWindow.isOpen by name failed: its name lookup answered id 18194, which its Invoke "
     "rejects"},
    {"uncounted_interface", "identity",
     "plug-in object: QueryInterface(IDispatch) handed out a pointer without AddRef"},
    {"early_delete", "reference-counts",
     "after Term, Release deleted the plug-in object while 1 reference remained: "
     "QueryInterface(IUnknown) on it then "},
    {"uncounted_plugin", "can-unload-now",
     "DllCanUnloadNow answered 0x00000000 (ok) while a plug-in object lived (its factory "
     "released): the module does not count its plug-in objects"},
    {"call_after_term", "quiet-after-term",
     "the plug-in called the host after Term: Helper.Project"},
    {"forged_verdict", "plugin-members",
     "the process ended with exit status 0 during Init, before the check had come to a verdict"},
    {"leaving_session", "plugin-members",
     "the module left 1 process running after the check's process ended (ended by the validator)",
     "faulty-leaver"},
    {"endless_forks", "plugin-members",
     "the check's processes passed its bound of 256 processes and threads during Init (stopped)",
     "faulty-forker", Case::Needs::Bounds},
};

// The processes of this machine whose name is `name`.
QStringList processesNamed(const char* name) {
  QStringList found;
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
    QFile comm("/proc/" + pid + "/comm");
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name) found << pid;
  }
  return found;
}

// xmllint's word on the file, empty when it is well-formed.
QString xmllintComplaint(const QString& file) {
  QProcess lint;
  lint.start("xmllint", {"--noout", file});
  if (!lint.waitForFinished(30000)) return "xmllint did not finish";
  if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0) {
    return QString::fromUtf8(lint.readAllStandardError());
  }
  return {};
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.module;
}

struct Report {
  int exitCode = -1;
  QStringList failures;  // the FAIL lines
  QString out;
};

Report validate(const QString& module, const QStringList& more = {}, const QString& seed = "7") {
  QProcess host;
  // The faults leak on purpose; in a sanitizer build the leak check at the
  // end of each check's process would fail checks the leak is not theirs.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString asan = env.value("ASAN_OPTIONS");
  env.insert("ASAN_OPTIONS", asan.isEmpty() ? "detect_leaks=0" : asan + ":detect_leaks=0");
  host.setProcessEnvironment(env);
  host.start(KELVO_HOST, QStringList{"--headless", "--validate", module, "--strictness", "10",
                                     "--seed", seed, "--timeout", "10"} +
                             more);
  EXPECT_TRUE(host.waitForFinished(120000));
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  Report report{host.exitCode(), {}, QString::fromUtf8(host.readAllStandardOutput())};
  for (const QString& line : report.out.split('\n')) {
    if (line.startsWith("FAIL ")) report.failures << line;
  }
  return report;
}

QString modulePath(const char* name) {
  return QString(FAULTY_MODULE_DIR) + "/validator_" + name + "_module.so";
}

class FaultyModule : public ::testing::TestWithParam<Case> {};

TEST_P(FaultyModule, FailsExactlyTheCheckMeantForItsFault) {
  const Case& c = GetParam();
  if (c.needs == Case::Needs::Bounds) {
    if (const kelvo::scenario::ProcessBounds probe; probe.unbounded()) {
      GTEST_SKIP() << "a check's processes cannot be bounded here: " << *probe.unbounded();
    }
  }
#if defined(__SANITIZE_ADDRESS__)
  if (c.needs == Case::Needs::HeapCount) {
    GTEST_SKIP() << "under the address sanitizer the allocator tells no heap in use";
  }
#endif
  QTemporaryDir folder;
  const QString junit = folder.filePath("report.xml");
  const Report report = validate(modulePath(c.module), {"--junit", junit});
  if (c.started) {
    EXPECT_EQ(processesNamed(c.started), QStringList()) << c.started;
  }
  if (!QStandardPaths::findExecutable("xmllint").isEmpty()) {
    EXPECT_EQ(xmllintComplaint(junit), QString());
  }
  if (!c.check) {
    EXPECT_EQ(report.exitCode, 0) << report.out.toStdString();
    EXPECT_TRUE(report.failures.isEmpty()) << report.out.toStdString();
    EXPECT_TRUE(report.out.contains(QRegularExpression("\n17 passed, 0 failed\n$")))
        << report.out.toStdString();
    return;
  }
  EXPECT_EQ(report.exitCode, 1);
  ASSERT_EQ(report.failures.size(), 1) << report.out.toStdString();
  EXPECT_TRUE(report.failures.front().startsWith(QString("FAIL ") + c.check + ": "))
      << report.failures.front().toStdString();
  const QRegularExpression saw(
      QRegularExpression::escape(c.saw).replace(QRegularExpression::escape("%d"), "\\d+"));
  EXPECT_TRUE(report.failures.front().contains(saw)) << report.failures.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Validator, FaultyModule, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.module); });

// Sound modules unlike KelvoTest pass every check whatever the seed: the
// faulty module without its fault, one written by hand without the
// platform's object helpers and without a tool window, and one with a real
// Qt window and a command server.
TEST(GoodModules, PassEveryCheckOverSeeds) {
  for (const char* module : {"none", "handwritten", "qt_window"}) {
    for (const char* seed : {"1", "2", "3"}) {
      SCOPED_TRACE(std::string(module) + ", seed " + seed);
      const Report report = validate(modulePath(module), {}, seed);
      EXPECT_EQ(report.exitCode, 0) << report.out.toStdString();
      EXPECT_TRUE(report.out.endsWith("\n17 passed, 0 failed\n")) << report.out.toStdString();
    }
  }
}

// The checks that need a failed one are skipped with the reason; the
// JUnit file holds one test case per check with the same verdicts.
TEST(ValidatorReport, SkipsWhatNeedsAFailedCheckAndWritesJUnit) {
  QTemporaryDir folder;
  const QString junit = folder.filePath("report.xml");
  const Report report = validate(modulePath("hanging_init"), {"--junit", junit});
  EXPECT_TRUE(report.out.contains("SKIP window-walk: needs plugin-members, which failed\n"));
  EXPECT_TRUE(report.out.contains("SKIP long-walk: needs window-walk, which was skipped\n"));
  EXPECT_TRUE(report.out.endsWith("8 passed, 1 failed, 8 skipped\n")) << report.out.toStdString();
  QFile file(junit);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(file.readAll());
  EXPECT_EQ(xml.count("<testcase "), 17);
  EXPECT_TRUE(xml.contains("tests=\"17\" failures=\"1\" errors=\"0\" skipped=\"8\""));
  EXPECT_TRUE(xml.contains(QString::fromStdString("<failure message=\"" + initStopped + "\">")));
  EXPECT_TRUE(xml.contains("<testcase classname=\"validate.level3\" name=\"plugin-members\""));
}

// A file that is no module fails the first check; nothing else can run.
TEST(ValidatorReport, AFileThatIsNoModuleFailsLoadable) {
  QTemporaryDir folder;
  QFile text(folder.filePath("notes.so"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a module\n");
  text.close();
  const Report report = validate(text.fileName());
  EXPECT_EQ(report.exitCode, 1);
  ASSERT_EQ(report.failures.size(), 1);
  EXPECT_TRUE(report.failures.front().startsWith("FAIL loadable: not a loadable module: "));
  EXPECT_TRUE(report.out.endsWith("0 passed, 1 failed, 16 skipped\n"));
}

}  // namespace
