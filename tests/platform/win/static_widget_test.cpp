// The static text control as the screen shows it: what it repaints when its text changes, how
// often, and that the newest text is what ends up on the screen.
#include "platform/win/static_widget.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>
#include <vector>

#include "platform/win/qt_access.h"
#include "tests/platform/win/test_window.h"
#include "tests/qt/qt_wait.h"

namespace {

using namespace win;

// Keeps the rectangle of every paint event of one widget.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  std::vector<QRect> Paints;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      Paints.push_back(static_cast<QPaintEvent*>(event)->rect());
    }
    return false;
  }
};

// Lets the event loop run for a while, whatever happens meanwhile.
void RunFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  ProcessEventsUntil([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

class StaticWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create());
    window.Show(SW_SHOWNORMAL);
    shown = dynamic_cast<StaticWidget*>(ControlWidget(window.Handle(), 101));
    ASSERT_NE(shown, nullptr);
    RunFor(50);  // the first paint of the window, and a frame after it
  }

  // Sets the text and lets more than a frame of any screen pass.
  void Show(const char* text) {
    window.XText.SetText(text);
    RunFor(30);
  }

  // What the screen shows where the control is: the window's pixels as painted and handed over.
  QImage OnScreen() const {
    QWidget* top = shown->window();
    const QPoint at = shown->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), shown->width(), shown->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // A control like it that was only ever given the newest text, painted.
  QImage Newest() const {
    StaticWidget fresh(shown->Text(), shown->Alignment(), nullptr);
    fresh.setFont(shown->font());
    fresh.setPalette(shown->palette());
    fresh.resize(shown->size());
    return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  TestWindow window;
  StaticWidget* shown = nullptr;
};

TEST_F(StaticWidgetTest, ShowsEveryChangeOfASlowStream) {
  PaintRecorder recorder(shown);
  for (const char* text : {" 10", " 11", " 12", " 99", "100"}) {
    Show(text);
    EXPECT_EQ(OnScreen(), Newest()) << text;
  }
  EXPECT_EQ(recorder.Paints.size(), 5u);
}

TEST_F(StaticWidgetTest, RapidChangesRepaintOnceAFrameAndEndWithTheNewestText) {
  PaintRecorder recorder(shown);
  QElapsedTimer timer;
  timer.start();
  int changes = 0;
  while (timer.elapsed() < 200) {
    window.XText.SetText(std::to_string(changes++ % 1000));
    ProcessPendingEvents();
  }
  const double frames = timer.elapsed() * shown->screen()->refreshRate() / 1000.0;
  RunFor(50);
  ASSERT_GT(changes, 100) << "the loop was too slow to change faster than the screen";
  EXPECT_LE(recorder.Paints.size(), static_cast<std::size_t>(frames) + 2);
  EXPECT_GE(recorder.Paints.size(), 2u);
  EXPECT_EQ(shown->Text().toStdString(), std::to_string((changes - 1) % 1000));
  EXPECT_EQ(OnScreen(), Newest());
}

TEST_F(StaticWidgetTest, RepaintsFromTheFirstCharacterThatChanges) {
  Show(" 32");
  PaintRecorder recorder(shown);
  Show(" 33");
  ASSERT_EQ(recorder.Paints.size(), 1u);
  const QRect painted = recorder.Paints[0];
  const int twoCharacters = shown->fontMetrics().horizontalAdvance(" 3");
  EXPECT_GT(painted.left(), 0);
  EXPECT_LT(painted.left(), twoCharacters);
  EXPECT_EQ(painted.right(), shown->rect().right());
  EXPECT_EQ(OnScreen(), Newest());

  Show("-33");  // the first character: all of it
  ASSERT_EQ(recorder.Paints.size(), 2u);
  EXPECT_EQ(recorder.Paints[1], shown->rect());
  EXPECT_EQ(OnScreen(), Newest());
}

TEST_F(StaticWidgetTest, TheSameTextRepaintsNothing) {
  Show(" 64");
  PaintRecorder recorder(shown);
  Show(" 64");
  EXPECT_TRUE(recorder.Paints.empty());
}

TEST_F(StaticWidgetTest, ATextBackToWhatIsShownBeforeItsRepaintStillEndsRight) {
  Show(" 40");
  window.XText.SetText(" 41");  // painted at once
  ProcessPendingEvents();
  window.XText.SetText("141");  // within the frame: waits for its end
  window.XText.SetText(" 40");
  RunFor(50);
  EXPECT_EQ(OnScreen(), Newest());
}

TEST_F(StaticWidgetTest, AReaderReadsTheTextShownNowAsStaticText) {
  Show(" 64");
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(shown);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->role(), QAccessible::StaticText);
  EXPECT_EQ(read->text(QAccessible::Name), " 64");
  window.XText.SetText("127");
  EXPECT_EQ(read->text(QAccessible::Name), "127");
}

}  // namespace
