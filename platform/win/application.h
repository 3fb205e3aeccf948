#pragma once

#include <memory>
#include <string>

#include "platform/win/dialog_window.h"
#include "platform/win/win_types.h"

class QApplication;
class QSocketNotifier;

namespace win {

// The running program's instance handle.
HINSTANCE ProgramInstance();

// Holds the signals that end the program (SIGTERM, SIGHUP, SIGINT) back until an Application
// shows its main window and takes them. Called first thing in main, it makes a signal that comes
// while the program is still starting up close the main window once it shows, as a later one
// does, instead of ending the program at once. Threads started meanwhile keep them held, so they
// reach the main thread.
void HoldEndSignals();

// The application object: it asks its one override for the main window, creates and shows it,
// and runs the message loop until the main window has been destroyed. Closing the main window
// destroys the main window object, which ends the loop; while a dialog or a message box of the
// window runs, once that has ended. The session ending (SIGTERM, SIGHUP) or Ctrl+C in a terminal
// closes the main window the same way, once it is shown (also one that came earlier and was held,
// by HoldEndSignals or by the mask the program was started with), but without waiting for
// anyone: every open dialog ends as Cancel, every open message box closes, and message boxes
// shown from then on are written to standard error instead (ModalLoopsEnded).
class Application {
 public:
  Application(std::string name, int& argc, char** argv);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Creates and shows the main window and runs the message loop; returns when it has ended.
  int Run(int showState = SW_SHOWNORMAL);

  const std::string& Name() const { return name_; }
  // For tests only.
  DialogWindow* MainWindow() const { return mainWindow_.get(); }

 protected:
  virtual std::unique_ptr<DialogWindow> InitMainWindow() = 0;
  // Runs once the main window is shown, before the message loop: what is posted here is handled
  // first in the loop.
  virtual void MainWindowShown() {}

 private:
  void DestroyMainWindow();
  void CloseOnSignals();
  void EndOnSignal();

  std::string name_;
  std::unique_ptr<QApplication> qtApplication_;  // unless the process had one already
  std::unique_ptr<DialogWindow> mainWindow_;
  std::unique_ptr<QSocketNotifier> signalNotifier_;        // goes with this object, not with Qt
  std::shared_ptr<void> alive_ = std::make_shared<int>();  // a close that comes too late sees it go
};

}  // namespace win
