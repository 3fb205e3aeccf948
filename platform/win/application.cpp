#include "platform/win/application.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

#include "platform/win/modal_loops.h"
#include "platform/win/pixel_transfer.h"

namespace win {
namespace {

int signalPipe[2] = {-1, -1};

void WriteSignal(int signal) {
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}

// The signals that end the program as closing its main window does.
sigset_t EndSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    sigaddset(&ending, signal);
  }
  return ending;
}

}  // namespace

HINSTANCE ProgramInstance() {
  return 1;
}

void HoldEndSignals() {
  const sigset_t ending = EndSignals();
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
}

Application::Application(std::string name, int& argc, char** argv) : name_(std::move(name)) {
  if (QApplication::instance() == nullptr) {
    SendPixelsOverTheConnection();
    qtApplication_ = std::make_unique<QApplication>(argc, argv);
  }
  QApplication::setApplicationName(QString::fromStdString(name_));
  // The loop ends when the main window object is gone, not when its widget is hidden.
  QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
  mainWindow_.reset();
  signalNotifier_.reset();
  AllowModalLoops();  // the end on a signal is over with the application
}

int Application::Run(int showState) {
  mainWindow_ = InitMainWindow();
  if (mainWindow_ == nullptr || !mainWindow_->Create()) {
    mainWindow_.reset();
    return 0;
  }
  // The close arrives inside the window's own event handling, maybe inside a dialog's loop that
  // the window owns: destroy it once those are over.
  mainWindow_->SetCloseHandler([this, alive = std::weak_ptr<void>(alive_)] {
    WhenNoModalLoop([this, alive] {
      if (!alive.expired()) {
        DestroyMainWindow();
      }
    });
  });
  mainWindow_->Show(showState);
  MainWindowShown();
  CloseOnSignals();
  QApplication::exec();
  mainWindow_.reset();
  return 0;
}

// A signal only writes a byte; the close itself runs in the message loop like any other.
void Application::CloseOnSignals() {
  if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, signalNotifier_.get(),
                     [this] {
                       char byte;
                       while (read(signalPipe[0], &byte, 1) == 1) {
                       }
                       EndOnSignal();
                     });
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      sigaction(signal, &action, nullptr);
    }
  }
  // What HoldEndSignals kept waiting arrives now, and closes the window that has just shown.
  const sigset_t ending = EndSignals();
  pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
}

// Nobody may be there to answer a dialog or a box: each open one ends as Cancel, none opens any
// more, and the main window closes once they are over.
void Application::EndOnSignal() {
  EndModalLoops();
  if (mainWindow_ != nullptr) {
    PostMessage(mainWindow_->Handle(), WM_CLOSE, 0, 0);
  }
}

void Application::DestroyMainWindow() {
  if (mainWindow_ != nullptr) {
    mainWindow_.reset();
    QApplication::quit();
  }
}

}  // namespace win
