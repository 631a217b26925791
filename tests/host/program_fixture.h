#pragma once

// The built kelvo-host run as a user runs it, with an empty user data folder
// of its own (HOME and XDG_DATA_HOME), so no registry of the machine is read.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace kelvo::testing {

struct Outcome {
  int exitCode = -1;
  QString out, err;
};

class ProgramTest : public ::testing::Test {
 protected:
  QProcess* start(const QStringList& arguments, const QString& program = KELVO_HOST) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted());
    return &process;
  }
  Outcome finish() {
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "the host crashed";
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  Outcome run(const QStringList& arguments, const QString& program = KELVO_HOST) {
    start(arguments, program);
    return finish();
  }
  // Reads the process's output until it holds `wanted` (or 20 s pass).
  QByteArray readUntil(const QByteArray& wanted) {
    QByteArray out;
    while (!out.contains(wanted) && process.waitForReadyRead(20000)) {
      out += process.readAllStandardOutput();
    }
    return out;
  }

  QTemporaryDir home;
  QProcess process;
};

}  // namespace kelvo::testing
