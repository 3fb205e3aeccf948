// The session ending (SIGTERM, as at log-out) while Velvix waits for its user, and after its
// JACK server died under an open output and a running capture: Velvix ends on its own with exit
// code 0, every open dialog as Cancel and every message box closed, the reports that would have
// waited for an answer on standard error, and the settings saved as they were before the dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <csignal>

#include "tests/integration/velvix_on_jack.h"
#include "tests/ui/dialog_driver.h"

namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// A win.ini of an earlier run, every value the dialogs below show differing from the defaults.
constexpr const char* kEarlierRun = "[Sondrik]\nPeriod=20\nXChn=2\nAChn=4\n";

class SignalsInTheProgram : public VelvixOnJack {
 protected:
  // Lets the program handle the signal it was sent; false when it is still running afterwards.
  static bool Ends(RunningVelvix& velvix) {
    return velvix.WaitUntil([&] { return velvix.Window() == 0; });
  }
};

struct DialogCase {
  const char* item;
  int field;
  const char* typed;
  const char* savedLine;  // as before the dialog
};

void PrintTo(const DialogCase& row, std::ostream* out) {
  *out << row.item;
}

class SignalWhileADialogIsOpen : public SignalsInTheProgram,
                                 public testing::WithParamInterface<DialogCase> {};

TEST_P(SignalWhileADialogIsOpen, EndsItAsCancelAndSavesTheSettingsAsTheyWere) {
  const DialogCase& row = GetParam();
  WriteWinIni(kEarlierRun);
  bool cameUp = false;
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
      cameUp = true;
      d.Focus(row.field);
      d.Control<QLineEdit>(row.field)->selectAll();
      QTest::keyClicks(d.Control(row.field), row.typed);
      std::raise(SIGTERM);
    });
    ASSERT_TRUE(velvix.Choose(row.item));
    EXPECT_TRUE(Ends(velvix));
  });
  EXPECT_TRUE(cameUp);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(ReadWinIni(), HasSubstr(std::string(row.savedLine) + "\n"));
  EXPECT_THAT(ReadWinIni(), HasSubstr("Bdown=127\n")) << "all twenty keys saved";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SignalWhileADialogIsOpen,
                         testing::Values(DialogCase{"&Resolution", 104, "7", "Period=20"},
                                         DialogCase{"&X axis", 141, "9", "XChn=2"},
                                         DialogCase{"Button &A", 141, "9", "AChn=4"}),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                           std::string name = info.param.item;
                           std::erase_if(name, [](char c) { return c == '&' || c == ' '; });
                           return name;
                         });

// The box on screen, as a user sees it, not to the test's record.
TEST_F(SignalsInTheProgram, SignalWhileAnErrorBoxIsOpenClosesItAndEnds) {
  auto gone = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    gone.reset();
    const win::MessageBoxHook recorder = win::SetMessageBoxHook(nullptr);
    std::string shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box != nullptr && box->isVisible() && shown.empty()) {
        shown = box->windowTitle().toStdString();
        std::raise(SIGTERM);
      }
    });
    watch.start(5);
    EXPECT_TRUE(velvix.Choose("synth:in"));
    EXPECT_TRUE(Ends(velvix));
    win::SetMessageBoxHook(recorder);
    EXPECT_EQ(shown, "midiOutOpen");
  });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(ReadWinIni(), HasSubstr("Bdown=127\n"));
}

TEST_F(SignalsInTheProgram, SignalAfterTheServerDiedEndsAtOnceWithTheReportsOnStandardError) {
  auto synth = AddSynth("synth");
  RunningVelvix velvix;
  std::size_t closing = 0;
  testing::internal::CaptureStderr();
  const int status = velvix.Run([&](RunningVelvix& v) {
    ASSERT_TRUE(v.Choose("synth:in"));
    ASSERT_TRUE(v.WaitUntil([&] { return v.Dlg().MidiOut != 0; }));
    ASSERT_TRUE(v.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    server_.Kill();
    // Moved on until a send fails: the output knows its server is gone.
    const std::size_t killed = v.Log().Entries().size();
    std::uint16_t x = 0;
    ASSERT_TRUE(v.WaitUntil([&] {
      MoveJoystick(x += 1024, 32768);
      const auto sends = v.LogSince(killed, "midiOutShortMsg(");
      return std::any_of(sends.begin(), sends.end(),
                         [](const std::string& send) { return !send.ends_with(" = 0"); });
    }));
    closing = v.Log().Entries().size();
    std::raise(SIGTERM);
    EXPECT_TRUE(Ends(v));
  });
  const std::string errors = testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 0);
  EXPECT_THAT(velvix.Boxes(), IsEmpty()) << "no box waits for an answer";
  std::vector<std::string> closeCalls = velvix.LogSince(closing);
  std::erase_if(closeCalls,
                [](const std::string& call) { return call.starts_with("midiOutShort"); });
  EXPECT_THAT(closeCalls,
              ElementsAre("joyReleaseCapture(0) = 0", "joyReleaseCapture(1) = 0",
                          "joyReleaseCapture(2) = 0", "joyReleaseCapture(3) = 0",
                          StartsWith("midiOutReset("), StartsWith("midiOutGetErrorText("),
                          StartsWith("midiOutClose("), StartsWith("midiOutGetErrorText(")));
  EXPECT_THAT(errors, ContainsRegex(": midiOutReset: [^\n]+\n[^\n]*: midiOutClose: [^\n]+\n"));
  EXPECT_THAT(ReadWinIni(), HasSubstr("Bdown=127\n")) << "the settings are saved";
}

}  // namespace
