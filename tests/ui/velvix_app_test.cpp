#include "ui/velvix_app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/win/icon_access.h"
#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "tests/fakes/message_box_recorder.h"
#include "tests/fakes/recording_mm_system.h"
#include "tests/fakes/recording_profile.h"
#include "tests/qt/qt_wait.h"
#include "ui/icon_resource.h"

namespace {

using testing::ElementsAre;

// Runs VelvixApp on fakes; step runs in the message loop once the main window is up.
class AppRun {
 public:
  explicit AppRun(std::function<void(win::HWND)> step, StartupChoices choices = {})
      : step_(std::move(step)), choices_(std::move(choices)) {}

  int Run() {
    int argc = 1;
    char name[] = "velvix";
    char* argv[] = {name, nullptr};
    VelvixApp app(argc, argv, mm, mm, mm, profile, choices_);
    QTimer::singleShot(0, [&] { step_(app.MainWindow()->Handle()); });
    return app.Run();
  }

  // Declared before the fakes that take its address, so it is built first and destroyed last.
  CallLog log;
  RecordingMmSystem mm{&log};
  RecordingProfile profile{&log};
  MessageBoxRecorder boxes{&log};

 private:
  std::function<void(win::HWND)> step_;
  StartupChoices choices_;
};

// The step runs ahead of what the application posts once the window shows (it was queued
// first), and a loop nested in it does not reach those: look once they have been handled.
void AfterThePostedCommands(std::function<void()> look) {
  QTimer::singleShot(50, std::move(look));
}

bool Checked(win::HWND window, std::uint16_t id) {
  return win::MenuItemAction(win::GetMenu(window), id)->isChecked();
}
bool Enabled(win::HWND window, std::uint16_t id) {
  return win::MenuItemAction(win::GetMenu(window), id)->isEnabled();
}

TEST(VelvixApp, ShowsTheMainWindowAndEndsWhenItIsClosed) {
  bool shown = false;
  AppRun run([&](win::HWND window) {
    QWidget* widget = win::WindowWidget(window);
    shown = widget->isVisible();
    widget->close();  // the system menu's Close
  });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(shown);
  // Read once, written once.
  EXPECT_EQ(run.log.Matching("GetProfileInt").size(), 20u);
  // The same count as the reads: one write for each setting, even though nothing was changed.
  EXPECT_EQ(run.log.Matching("WriteProfileString").size(), 20u);
}

// What a session script asks for on the command line is done as the menu does it, once the
// window shows: the output chosen, then the capture.
TEST(VelvixApp, StartupChoicesChooseTheOutputThenStart) {
  bool deviceChecked = false, started = false;
  AppRun run(
      [&](win::HWND window) {
        AfterThePostedCommands([&, window] {
          // The devices follow "&None", 201, and the virtual port, 202, so device 0 is 203 and
          // device 1 is 204.
          deviceChecked = Checked(window, 204) && !Checked(window, 201);  // device 1
          // Start greyed and Stop available is how the menu shows that the joystick is captured.
          started = !Enabled(window, 300) && Enabled(window, 400);
          win::WindowWidget(window)->close();
        });
      },
      StartupChoices{"surge xt:midi in", true});
  // Set before the run so that the Out menu lists them. The choice above is in lower case and
  // still finds the second one.
  run.mm.DeviceNames = {"FLUID Synth (1234):Synth input port (1234:0)", "Surge XT:MIDI In"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("velvix")));
  EXPECT_TRUE(deviceChecked);
  EXPECT_TRUE(started);
  const auto calls = run.mm.Calls();
  const auto open = std::find(calls.begin(), calls.end(), "midiOutOpen(1, 0, 0, 0)");
  ASSERT_NE(open, calls.end());
  // The two calls straight after the open must be the capture and its threshold, which proves that
  // the output was there before the joystick could play.
  EXPECT_THAT(std::vector<std::string>(open + 1, open + 3),
              ElementsAre(testing::StartsWith("joySetCapture("), "joySetThreshold(0, 0)"));
}

// A name that no item matches (the Alt mark alone is no name: it does not count), and one that
// starts several items: each is reported with the items it could be, and "&None" stays checked.
// The program checks the name before the window (CheckStartupOutput); a device gone from the MIDI
// system since is still told of here, once the window shows.
TEST(VelvixApp, AnOutputOfNoItemOrOfSeveralIsReportedAndNoneStaysChecked) {
  struct Case {
    const char* name;
    const char* said;
  };
  const Case cases[] = {
      {"Synth",
       "\nvelvix: --output Synth: the Out menu has no such item; it has: None, Virtual port "
       "(Velvix), Surge XT:MIDI In, Surge XT:MIDI In 2\n"},
      {"&",
       "\nvelvix: --output &: the Out menu has no such item; it has: None, Virtual port (Velvix), "
       "Surge XT:MIDI In, Surge XT:MIDI In 2\n"},
      {"", "\nvelvix: --output : the Out menu has no such item; it has: None, "},
      {"surge",
       "\nvelvix: --output surge: several items of the Out menu start with it: Surge XT:MIDI In, "
       "Surge XT:MIDI In 2\n"},
  };
  for (const Case& c : cases) {
    bool noneChecked = false;
    AppRun run(
        [&](win::HWND window) {
          AfterThePostedCommands([&, window] {
            noneChecked = Checked(window, 201);
            win::WindowWidget(window)->close();
          });
        },
        StartupChoices{c.name, false});
    run.mm.DeviceNames = {"Surge XT:MIDI In", "Surge XT:MIDI In 2"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.Run(), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(c.said)) << c.name;
    EXPECT_TRUE(noneChecked) << c.name;
    EXPECT_TRUE(run.log.Matching("midiOutOpen").empty()) << c.name;
  }
}

// Without options nothing is chosen: "&None" checked, the joystick free, nothing opened.
TEST(VelvixApp, WithoutStartupChoicesNothingIsChosen) {
  bool asEver = false;
  AppRun run([&](win::HWND window) {
    AfterThePostedCommands([&, window] {
      // All three are read before the close, while the menu still shows what startup left.
      asEver = Checked(window, 201) && Enabled(window, 300) && !Enabled(window, 400);
      win::WindowWidget(window)->close();
    });
  });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(asEver);
  EXPECT_TRUE(run.log.Matching("midiOutOpen").empty());
  EXPECT_TRUE(run.log.Matching("joySetCapture").empty());
}

TEST(VelvixApp, ClosingWhileCapturedAndPlayingReleasesClosesAndSaves) {
  AppRun run([](win::HWND window) {
    win::MenuItemAction(win::GetMenu(window), 202)->trigger();  // the virtual port
    win::MenuItemAction(win::GetMenu(window), 300)->trigger();  // St&art
    QTimer::singleShot(0, [window] { win::WindowWidget(window)->close(); });
  });
  run.mm.SetResult("midiOutClose", MMSYSERR_ERROR);
  EXPECT_EQ(run.Run(), 0);
  const auto tail = run.log.Entries();
  const auto release = std::find(tail.begin(), tail.end(), "joyReleaseCapture(0)");
  ASSERT_NE(release, tail.end());
  EXPECT_THAT(std::vector<std::string>(release, release + 8),
              ElementsAre("joyReleaseCapture(0)", "joyReleaseCapture(1)", "joyReleaseCapture(2)",
                          "joyReleaseCapture(3)", "midiOutReset(1)", "midiOutClose(1)",
                          "midiOutGetErrorText(1)",
                          "MessageBox(owner, \"Unknown Error 0001h\", \"midiOutClose\", 0x10)"));
  EXPECT_EQ(*(release + 8), "WriteProfileString(Sondrik, Resolution, 0)");
  EXPECT_EQ(tail.back(), "WriteProfileString(Sondrik, Bdown, 127)");
}

// Ctrl+Q, and the desktop's Quit key, end Velvix as the close button does: the joystick
// released, the output reset and closed, the settings saved, the window gone.
TEST(VelvixApp, TheQuitKeysCloseAsTheCloseButtonDoes) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
  keys.prepend(QKeySequence("Ctrl+Q"));
  for (const QKeySequence& key : keys) {
    SCOPED_TRACE(key.toString().toStdString());
    AppRun run([&key](win::HWND window) {
      win::MenuItemAction(win::GetMenu(window), 202)->trigger();  // the virtual port
      win::MenuItemAction(win::GetMenu(window), 300)->trigger();  // St&art
      QWidget* widget = win::WindowWidget(window);
      QApplication::setActiveWindow(widget);
      EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
      QTest::keySequence(widget, key);
      QTimer::singleShot(2000, [window] {
        if (win::IsWindow(window)) {
          ADD_FAILURE() << "the key left the window open";
          win::WindowWidget(window)->close();
        }
      });
    });
    EXPECT_EQ(run.Run(), 0);
    const auto tail = run.log.Entries();
    const auto release = std::find(tail.begin(), tail.end(), "joyReleaseCapture(0)");
    ASSERT_NE(release, tail.end());
    EXPECT_THAT(std::vector<std::string>(release, release + 7),
                ElementsAre("joyReleaseCapture(0)", "joyReleaseCapture(1)", "joyReleaseCapture(2)",
                            "joyReleaseCapture(3)", "midiOutReset(1)", "midiOutClose(1)",
                            "WriteProfileString(Sondrik, Resolution, 0)"));
    EXPECT_EQ(tail.back(), "WriteProfileString(Sondrik, Bdown, 127)");
  }
}

TEST(VelvixApp, TheWindowShowsIconOne) {
  AppRun run([](win::HWND window) {
    const QIcon icon = win::WindowWidget(window)->windowIcon();
    // Brought to one format before comparing, because images of different formats are unequal
    // whatever their pixels.
    const QImage shown = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = win::IconImageToQImage(VelvixIcon().SixteenColour);
    EXPECT_EQ(shown, drawn);
    win::WindowWidget(window)->close();
  });
  EXPECT_EQ(run.Run(), 0);
}

// For review: the main window with its Out menu open, saved in the build tree.
TEST(VelvixApp, Screenshot) {
  AppRun run([](win::HWND window) {
    QWidget* widget = win::WindowWidget(window);
    auto* out = static_cast<QMenu*>(win::MenuWidget(win::GetSubMenu(win::GetMenu(window), 0)));
    auto* bar = static_cast<QMenuBar*>(win::MenuWidget(win::GetMenu(window)));
    // popup returns at once, where exec would wait for a choice. The events are then run so that
    // the menu is laid out and drawn before it is grabbed.
    out->popup(widget->mapToGlobal(bar->actionGeometry(out->menuAction()).bottomLeft()));
    ProcessPendingEvents();
    const QPixmap windowShot = widget->grab();
    const QPixmap menuShot = out->grab();
    // The width allows for the menu being drawn 4 pixels in from the left. The menu is also moved
    // up 2 pixels to overlap the window.
    QImage shot(std::max(windowShot.width(), menuShot.width() + 4),
                windowShot.height() + menuShot.height(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, windowShot);
    painter.drawPixmap(4, windowShot.height() - 2, menuShot);
    // Painting must end before the image is saved.
    painter.end();
    QDir().mkpath(VELVIX_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(VELVIX_SCREENSHOT_DIR) + "/main_window.png"));
    out->hide();
    widget->close();
  });
  run.mm.DeviceNames = {"FLUID Synth (1234):Synth input port (1234:0)", "Surge XT:MIDI In"};
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
