/*
 * Splits a command line into words, resolves the first to an executable and starts it detached.
 * Every failure, from an empty line to a failed start, returns the same code.
 */
#include "platform/win/program_launch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace win {
namespace {

constexpr unsigned kStarted = 33;
constexpr unsigned kFileNotFound = 2;

QStringList SplitCommandLine(const std::string& commandLine) {
  QStringList words;
  QString word;
  bool quoted = false;
  bool inWord = false;
  for (const QChar c : QString::fromStdString(commandLine)) {
    if (c == '"') {
      quoted = !quoted;
      // A quote opens a word even with nothing inside, so a "" b gives three words, the middle one
      // empty.
      inWord = true;
    } else if (c.isSpace() && !quoted) {
      if (inWord) {
        words << word;
      }
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) {
    words << word;
  }
  return words;
}

// The joystick page of the system's settings, as this platform has it.
QString JoystickPanel() {
  const QString beside = QCoreApplication::applicationDirPath() + "/velvix-joypanel";
  if (QFileInfo(beside).isExecutable()) {
    return beside;
  }
  return QStandardPaths::findExecutable("jstest-gtk");
}

}  // namespace

unsigned WinExec(const std::string& commandLine, int) {
  QStringList words = SplitCommandLine(commandLine);
  if (words.isEmpty()) {
    return kFileNotFound;
  }
  QString program = words.takeFirst();
  if (program.compare("control", Qt::CaseInsensitive) == 0 && words.size() == 1 &&
      words.front().compare("joystick.cpl", Qt::CaseInsensitive) == 0) {
    program = JoystickPanel();
    // The panel is started without arguments, so the joystick.cpl word is dropped.
    words.clear();
  } else if (!program.contains('/')) {
    // A name with a slash is used as given; a bare one is searched for in PATH and comes back
    // empty when not found.
    program = QStandardPaths::findExecutable(program);
  }
  if (program.isEmpty() || !QProcess::startDetached(program, words)) {
    return kFileNotFound;
  }
  return kStarted;
}

}  // namespace win
