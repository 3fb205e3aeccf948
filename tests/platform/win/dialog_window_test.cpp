/*
 * Makes windows from the shared test window and checks that the Qt widgets behind them match what
 * the window calls promise: caption, flags, size, controls and icon. A window has to be created
 * before its handle leads to a widget, and some tests look at the state before that on purpose.
 * Expected sizes are worked out from the font of the widget itself, so they hold with different
 * fonts, while the tests of the dialog units alone use fixed numbers and no window. The icon tests
 * draw small images from characters and read single pixels back.
 */
#include "platform/win/dialog_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QMenuBar>
#include <QWidget>

#include "platform/win/application.h"
#include "platform/win/dialog_units.h"
#include "platform/win/icon_access.h"
#include "platform/win/qt_access.h"
#include "platform/win/static_widget.h"
#include "tests/platform/win/test_window.h"

namespace {

using namespace win;

TEST(DialogWindow, IsMadeFromItsTemplateAndHiddenUntilShown) {
  TestWindow window;
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(window.SetupRuns, 1);
  QWidget* widget = WindowWidget(window.Handle());
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->isVisible());
  EXPECT_EQ(widget->windowTitle(), "Test window");

  const Qt::WindowFlags flags = widget->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  // The other hints are present, so this one shows that the window can be minimized but not
  // maximized.
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  window.Show(SW_SHOWNORMAL);
  EXPECT_TRUE(widget->isVisible());
  // Fixed size: the client area of 110 x 13 units under the menu bar.
  const DialogUnits units = DialogUnits::Of(widget->font());
  auto* bar = qobject_cast<QMenuBar*>(MenuWidget(GetMenu(window.Handle())));
  // Equal minimum and maximum sizes are how Qt fixes a widget's size.
  EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
  EXPECT_EQ(widget->width(), units.X(110));
  // The menu bar takes its height on top of the template's 13 units; without it the client area
  // would be cut short.
  EXPECT_EQ(widget->height(), units.Y(13) + bar->sizeHint().height());
}

TEST(DialogWindow, ItsCaptionCanBeChanged) {
  TestWindow window;
  EXPECT_FALSE(SetWindowText(window.Handle(), "Test window - Lead"));  // not made yet
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(GetWindowText(window.Handle()), "Test window");
  EXPECT_TRUE(SetWindowText(window.Handle(), "Test window - Lead"));
  EXPECT_EQ(WindowWidget(window.Handle())->windowTitle(), "Test window - Lead");
  EXPECT_EQ(GetWindowText(window.Handle()), "Test window - Lead");
  EXPECT_EQ(GetWindowText(0), "");
}

TEST(DialogWindow, PlacesControlsInDialogUnits) {
  TestWindow window;
  ASSERT_TRUE(window.Create());
  const DialogUnits units = DialogUnits::Of(WindowWidget(window.Handle())->font());
  // With a unit of 0 the rectangles compared below would collapse and prove nothing about the
  // placing.
  ASSERT_GT(units.lettersWidth, 0);
  ASSERT_GT(units.baseY, 0);
  auto* x = dynamic_cast<StaticWidget*>(ControlWidget(window.Handle(), 101));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Text(), "X");
  EXPECT_EQ(x->geometry(), units.Rect(3, 3, 45, 8));
  EXPECT_TRUE(x->Alignment() & Qt::AlignLeft);
  auto* frame = qobject_cast<QFrame*>(ControlWidget(window.Handle(), -1));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->frameShape(), QFrame::Box);
  EXPECT_EQ(frame->geometry(), units.Rect(1, 1, 108, 11));
}

TEST(DialogUnits, ScaleWithTheFont) {
  // The first number is the width of all 52 letters, here 8 px each, and the second the height.
  // Four horizontal units make one average letter and eight vertical units one height, so X(110)
  // is 110 * 416 / (4 * 52) = 220 and Y(13) is 13 * 16 / 8 = 26.
  const DialogUnits units{8 * 52, 16};
  EXPECT_EQ(units.X(4), 8);
  EXPECT_EQ(units.Y(8), 16);
  EXPECT_EQ(units.X(110), 220);
  EXPECT_EQ(units.Y(13), 26);
  EXPECT_EQ(units.X(3), 6);
}

// DejaVu Sans at 12 px: the 52 letters take 385 px, 7.40 px a letter. A width of 52 units (a
// radio button of the message dialogs) is 96 px, not the 91 px of an average rounded to 7.
TEST(DialogUnits, KeepTheFractionOfTheAverageWidth) {
  // Results are rounded to the nearest pixel only at the end: X(52) is 96.25 and gives 96, X(4) is
  // 7.40 and gives 7, X(136) is 251.73 and gives 252.
  const DialogUnits units{385, 14};
  EXPECT_EQ(units.X(52), 96);
  EXPECT_EQ(units.X(4), 7);
  EXPECT_EQ(units.X(136), 252);
  EXPECT_EQ(units.X(0), 0);
}

TEST(StaticControl, ShowsItsTextCutToItsLimit) {
  TestWindow window;
  ASSERT_TRUE(window.Create());
  window.XText.SetText(" 64");
  EXPECT_EQ(window.XText.GetText(), " 64");
  EXPECT_EQ(dynamic_cast<StaticWidget*>(ControlWidget(window.Handle(), 101))->Text(), " 64");
  window.XText.SetText("0123456789ABC");  // a limit of 10 holds 9 characters
  EXPECT_EQ(window.XText.GetText(), "012345678");
}

TEST(StaticControl, DoesNothingBeforeItsWindowExists) {
  TestWindow window;
  EXPECT_FALSE(window.XText.IsBound());
  // The text is dropped without an error, as there is no control to hold it.
  window.XText.SetText("5");
  EXPECT_EQ(window.XText.GetText(), "");
}

// Has a class name of its own, so that its registration is separate from that of the plain test
// window; two windows of this type share it.
class IconWindow : public TestWindow {
 public:
  explicit IconWindow(HICON icon) : icon_(icon) {}

 protected:
  std::string GetClassName() override { return "IconWindowClass"; }
  void GetWindowClass(WndClass& wndClass) override {
    // The base fills in the class first, so that it cannot overwrite the icon set after it.
    TestWindow::GetWindowClass(wndClass);
    wndClass.Icon = icon_;
  }

 private:
  HICON icon_;
};

// "0" is opaque black and "1" the given colour, so the top right pixel, (1, 0), tells two such
// icons apart. The same form serves for both images of the resource.
IconResource TestIcon(std::uint32_t colour) {
  IconImage form{{0xFF000000, colour}, {"01", "10"}};
  return IconResource{1, form, form};
}

TEST(WindowClass, IsRegisteredOnceWithTheFirstIcon) {
  const HICON red = LoadIcon(ProgramInstance(), TestIcon(0xFFFF0000));
  const HICON blue = LoadIcon(ProgramInstance(), TestIcon(0xFF0000FF));
  IconWindow first(red);
  ASSERT_TRUE(first.Create());
  IconWindow second(blue);  // the class exists already: its attributes stay
  ASSERT_TRUE(second.Create());
  WndClass registered;
  ASSERT_TRUE(GetClassInfo("IconWindowClass", registered));
  EXPECT_EQ(registered.Icon, red);
  // Asks for 2 x 2, the size of the form itself, so that no scaling blends the pixels.
  const QImage shown = WindowWidget(second.Handle())->windowIcon().pixmap(2, 2).toImage();
  EXPECT_EQ(shown.pixel(1, 0), 0xFFFF0000u);
}

TEST(Icon, DrawsEachCharacterFromThePalette) {
  const IconImage form{{0xFF000000, 0xFF00FF00}, {"0.1", "1.0"}};
  const QImage image = IconImageToQImage(form);
  // Checked before any pixel is read: each string is a row and each character a column, giving 3
  // by 2.
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
  // A dot is no palette entry but a transparent pixel, so its alpha is what counts.
  EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
  EXPECT_EQ(image.pixel(2, 0), 0xFF00FF00u);
}

}  // namespace
