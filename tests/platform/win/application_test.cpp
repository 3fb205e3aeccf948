/*
 * Runs an application through its whole life: the main window is made, shown, closed from a timer
 * and destroyed. The application and its window write to one log, whose order is the proof that
 * the window is visible once the loop runs and still exists when its destruction begins.
 */
#include "platform/win/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/win/qt_access.h"
#include "tests/platform/win/test_window.h"

namespace {

class TestApp : public win::Application {
 public:
  TestApp(int& argc, char** argv, std::vector<std::string>& log)
      : win::Application("TestApp", argc, argv), log_(log) {}

 protected:
  std::unique_ptr<win::DialogWindow> InitMainWindow() override {
    log_.push_back("main window made");
    auto window = std::make_unique<TestWindow>(&log_);
    // Ownership leaves with the return value, so this pointer is good only while the window lives;
    // the timer uses it before closing the window.
    window_ = window.get();
    // Once the loop runs: the window is shown; then the user closes it.
    QTimer::singleShot(0, [this] {
      QWidget* widget = win::WindowWidget(window_->Handle());
      log_.push_back(widget->isVisible() ? "shown" : "hidden");
      widget->close();
    });
    return window;
  }

 private:
  std::vector<std::string>& log_;
  TestWindow* window_ = nullptr;
};

TEST(Application, RunsUntilTheMainWindowIsClosedAndDestroyed) {
  std::vector<std::string> log;
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  TestApp app(argc, argv, log);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.MainWindow(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"main window made", "shown",
                                           "destroying, window exists: yes"}));
}

}  // namespace
