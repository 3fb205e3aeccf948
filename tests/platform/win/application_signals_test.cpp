// The session ending (SIGTERM, SIGHUP) or Ctrl+C while the program waits for its user: a
// dialog or a message box open, or a box about to come up while the main window closes. The
// program ends without anyone's answer, every open dialog as Cancel, and the main window goes
// only once nothing that runs above it on the stack needs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/application.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/qt_access.h"
#include "tests/platform/win/test_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::uint16_t kEditName = 500;
constexpr std::uint16_t kShowBox = 501;

const win::DialogTemplate kNameTemplate{
    "NAME",
    win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME,
    0,
    0,
    100,
    40,
    "",
    nullptr,
    "Name",
    {
        {win::ControlClass::Edit, 101, "", 4, 4, 90, 12,
         win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER | win::WS_TABSTOP},
        {win::ControlClass::Button, 1, "OK", 4, 22, 40, 14,
         win::WS_CHILD | win::WS_VISIBLE | win::BS_DEFPUSHBUTTON | win::WS_TABSTOP},
        {win::ControlClass::Button, 2, "Cancel", 50, 22, 40, 14,
         win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP},
    }};

struct NameContents {
  char Name[16];
};

class NameDialog : public win::Dialog {
 public:
  NameDialog(win::Window* owner, NameContents& contents)
      : win::Dialog(owner, kNameTemplate), name_(this, 101, 16) {
    TransferText(name_, contents.Name);
  }

 private:
  win::Edit name_;
};

// The main window: its commands open a dialog on its Name and a message box, and its end
// reports two failures in boxes, as the program's end reports a dead MIDI output.
class ModalWindow : public TestWindow {
 public:
  explicit ModalWindow(std::vector<std::string>& log) : TestWindow(&log), log_(log) {
    Respond(*this, Responses());
  }
  ~ModalWindow() override {
    win::MessageBox(Handle(), "The device is gone.", "midiOutReset", win::MB_ICONSTOP);
    win::MessageBox(Handle(), "The device is gone.", "midiOutClose", win::MB_ICONSTOP);
    log_.push_back("closing boxes over, name " + std::string(Name.Name));
  }

  NameContents Name{"old"};

 private:
  static win::ResponseTable<ModalWindow> Responses() {
    static constexpr win::ResponseEntry<ModalWindow> table[] = {
        win::EvCommand(kEditName, &ModalWindow::EditName),
        win::EvCommand(kShowBox, &ModalWindow::ShowBox),
    };
    return table;
  }
  void EditName(win::Message&) {
    NameContents contents = Name;
    NameDialog dialog(this, contents);
    const bool ok = dialog.Execute() == win::IDOK;
    log_.push_back(ok ? "dialog: OK" : "dialog: Cancel");
    if (ok) {
      Name = contents;
    }
  }
  void ShowBox(win::Message&) {
    win::MessageBox(Handle(), "No JACK server.", "midiOutOpen", win::MB_ICONSTOP);
    log_.push_back("box over");
  }

  std::vector<std::string>& log_;
};

class ModalApp : public win::Application {
 public:
  ModalApp(int& argc, char** argv, std::vector<std::string>& log)
      : win::Application("ModalApp", argc, argv), log_(log) {}

 protected:
  std::unique_ptr<win::DialogWindow> InitMainWindow() override {
    return std::make_unique<ModalWindow>(log_);
  }

 private:
  std::vector<std::string>& log_;
};

// What the user does: with every modal widget that comes up, steps run once (a box with no
// steps is answered with OK). One that is still up long after, which nobody would answer, is
// recorded and closed, so that a program that would wait for ever fails instead of hanging.
class User {
 public:
  explicit User(std::vector<std::string>& log) : log_(log) {
    watch_.setInterval(5);
    QObject::connect(&watch_, &QTimer::timeout, [this] { Look(); });
    watch_.start();
  }

  std::function<void(QWidget*)> OnDialog;
  std::function<void(QMessageBox*)> OnBox;

 private:
  void Look() {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible()) {
      return;
    }
    if (modal == seen_) {
      if (shown_.elapsed() > 10000) {
        log_.push_back("still on screen: " + modal->windowTitle().toStdString());
        modal->reject();
      }
      return;
    }
    seen_ = modal;
    shown_.start();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      log_.push_back("on screen: " + box->windowTitle().toStdString());
      if (OnBox) {
        OnBox(box);
      } else {
        box->accept();
      }
    } else if (OnDialog) {
      OnDialog(modal);
    }
  }

  std::vector<std::string>& log_;
  QTimer watch_;
  QPointer<QDialog> seen_;
  QElapsedTimer shown_;
};

// Runs the application with the user and the log; start runs once the main window is up.
class ModalRun : public testing::Test {
 protected:
  int Run(const std::function<void(ModalApp&)>& start) {
    int argc = 1;
    char name[] = "signals";
    char* argv[] = {name, nullptr};
    ModalApp app(argc, argv, log_);
    QTimer::singleShot(0, [&] { start(app); });
    testing::internal::CaptureStderr();
    const int status = app.Run();
    stderr_ = testing::internal::GetCapturedStderr();
    return status;
  }

  static std::function<void(ModalApp&)> Command(std::uint16_t command) {
    return [command](ModalApp& app) {
      win::PostMessage(app.MainWindow()->Handle(), win::WM_COMMAND, command, 0);
    };
  }
  // The system menu's Close.
  static void Close(ModalApp& app) { win::WindowWidget(app.MainWindow()->Handle())->close(); }

  std::vector<std::string> log_;
  User user_{log_};
  std::string stderr_;
};

struct SignalCase {
  const char* name;
  int signal;
};

class SignalWhileWaiting : public ModalRun, public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalWhileWaiting, DialogEndsAsCancelBeforeTheMainWindowGoes) {
  user_.OnDialog = [&](QWidget* dialog) {
    QTest::keyClicks(dialog->findChild<QLineEdit*>(), "half");
    std::raise(GetParam().signal);
  };

  EXPECT_EQ(Run(Command(kEditName)), 0);

  EXPECT_THAT(log_, ElementsAre("dialog: Cancel", "closing boxes over, name old",
                                "destroying, window exists: yes"));
  EXPECT_THAT(stderr_, HasSubstr("midiOutReset: The device is gone.\n"));
  EXPECT_THAT(stderr_, HasSubstr("midiOutClose: The device is gone.\n"));
}

TEST_P(SignalWhileWaiting, MessageBoxClosesBeforeTheMainWindowGoes) {
  user_.OnBox = [&](QMessageBox*) { std::raise(GetParam().signal); };

  EXPECT_EQ(Run(Command(kShowBox)), 0);

  EXPECT_THAT(log_, ElementsAre("on screen: midiOutOpen", "box over",
                                "closing boxes over, name old", "destroying, window exists: yes"));
  EXPECT_THAT(stderr_, HasSubstr("midiOutClose: The device is gone.\n"));
}

// A signal that comes while the program is still starting up, before any window: held from the
// program's start, it closes the main window once that shows, as one that comes later does.
TEST_P(SignalWhileWaiting, OneThatCameWhileStartingClosesTheMainWindowOnceItShows) {
  win::HoldEndSignals();
  std::raise(GetParam().signal);

  EXPECT_EQ(Run([this](ModalApp& app) {
              // Were it lost, the window would stay: close it, as a record of that.
              QTimer::singleShot(10000, win::WindowWidget(app.MainWindow()->Handle()),
                                 [this, &app] {
                                   log_.push_back("still open");
                                   Close(app);
                                 });
            }),
            0);

  EXPECT_THAT(log_, ElementsAre("closing boxes over, name old", "destroying, window exists: yes"));
  EXPECT_THAT(stderr_, HasSubstr("midiOutReset: The device is gone.\n"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileWaiting,
                         testing::Values(SignalCase{"SIGTERM", SIGTERM},
                                         SignalCase{"SIGHUP", SIGHUP},
                                         SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

using ClosingBoxes = ModalRun;

TEST_F(ClosingBoxes, TheUsersCloseShowsEachAndWaitsForTheAnswer) {
  EXPECT_EQ(Run(Close), 0);

  EXPECT_THAT(log_, ElementsAre("on screen: midiOutReset", "on screen: midiOutClose",
                                "closing boxes over, name old", "destroying, window exists: yes"));
  EXPECT_THAT(stderr_, Not(HasSubstr("The device is gone.")));
}

TEST_F(ClosingBoxes, SignalWhileOneIsShownClosesItAndWritesTheNext) {
  user_.OnBox = [](QMessageBox*) { std::raise(SIGTERM); };

  EXPECT_EQ(Run(Close), 0);

  EXPECT_THAT(log_, ElementsAre("on screen: midiOutReset", "closing boxes over, name old",
                                "destroying, window exists: yes"));
  EXPECT_THAT(stderr_, Not(HasSubstr("midiOutReset: ")));
  EXPECT_THAT(stderr_, HasSubstr("midiOutClose: The device is gone.\n"));
}

// A hook sees no box that nobody would answer: it is written instead.
TEST_F(ClosingBoxes, NoHookSeesABoxWhileTheProgramEndsOnASignal) {
  std::vector<std::string> hooked;
  const auto previous = win::SetMessageBoxHook([&](const win::MessageBoxCall& call) {
    hooked.push_back(call.Caption);
    return win::IDOK;
  });
  EXPECT_EQ(Run([](ModalApp&) { std::raise(SIGTERM); }), 0);
  win::SetMessageBoxHook(previous);

  EXPECT_THAT(hooked, IsEmpty());
  EXPECT_THAT(stderr_, HasSubstr("midiOutReset: The device is gone.\n"));
}

}  // namespace
