#include "platform/win/program_launch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/qt/qt_wait.h"

namespace {

TEST(ProgramLaunch, StartsAProgramWithItsArgumentsWithoutAShell) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString marker = dir.filePath("made here");
  // touch gets one argument, spaces and a ';' included: no shell splits or runs it.
  const std::string command = "touch \"" + marker.toStdString() + "; echo\"";
  EXPECT_GT(win::WinExec(command, 5), 31u);
  EXPECT_TRUE(ProcessEventsUntil([&] { return QFile::exists(marker + "; echo"); }));
}

TEST(ProgramLaunch, ReportsAProgramThatDoesNotExist) {
  EXPECT_EQ(win::WinExec("no-such-program-velvix-test", 5), 2u);
  EXPECT_EQ(win::WinExec("", 5), 2u);
  EXPECT_EQ(win::WinExec("/nonexistent/program", 5), 2u);
}

TEST(ProgramLaunch, JoystickPanelIsTheOneBesideThisProgram) {
  // A stand-in panel beside the test executable shows that the command maps to it.
  const QString beside = QCoreApplication::applicationDirPath() + "/velvix-joypanel";
  QTemporaryDir dir;
  const QString marker = dir.filePath("panel-started");
  QFile panel(beside);
  ASSERT_TRUE(panel.open(QIODevice::WriteOnly));
  panel.write(("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
  panel.close();
  panel.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_GT(win::WinExec("control joystick.cpl", 5), 31u);
  EXPECT_TRUE(ProcessEventsUntil([&] { return QFile::exists(marker); }));
  QFile::remove(beside);
}

}  // namespace
