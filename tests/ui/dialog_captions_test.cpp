// No caption is cut off: every text of the message dialogs and of the Joystick Panel fits the
// room its control gives it, in the program's own 3-D style, at 96 DPI and (the same tests run
// with QT_SCALE_FACTOR=1.5) at 144 DPI. Each run keeps screenshots of what it checked in
// build/<preset>/screenshots, named by the DPI.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <cmath>

#include "joypanel/joystick_panel.h"
#include "platform/win/application.h"
#include "platform/win/ctl3d.h"
#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "platform/win/static_widget.h"
#include "settings/preset_files.h"
#include "tests/fakes/joystick_sets.h"
#include "tests/qt/qt_wait.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/resource_ids.h"

namespace {

// The room a control gives its caption, and the size the caption needs in the control's font.
struct Caption {
  QString text;
  QSize needs;
  QRect room;  // in the control's coordinates
  QSize control;
};

QSize TextSize(const QWidget& widget, const QString& text) {
  return widget.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// The rectangle the style draws a button's text in (what Qt clips it to).
QRect ButtonTextRoom(const QAbstractButton& button, QStyle::SubElement element) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  return button.style()->subElementRect(element, &option, &button);
}

std::optional<Caption> CaptionOf(const QWidget& widget) {
  if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
    return Caption{radio->text(), TextSize(widget, radio->text()),
                   ButtonTextRoom(*radio, QStyle::SE_RadioButtonContents), widget.size()};
  }
  if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) {
    return Caption{check->text(), TextSize(widget, check->text()),
                   ButtonTextRoom(*check, QStyle::SE_CheckBoxContents), widget.size()};
  }
  if (const auto* push = qobject_cast<const QPushButton*>(&widget)) {
    return Caption{push->text(), TextSize(widget, push->text()),
                   ButtonTextRoom(*push, QStyle::SE_PushButtonContents), widget.size()};
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group->alignment();
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    // The style sizes the label to its text; what is cut is what falls outside the box.
    return Caption{group->title(), TextSize(widget, group->title()), label & group->rect(),
                   widget.size()};
  }
  if (const auto* text = dynamic_cast<const win::StaticWidget*>(&widget)) {
    return Caption{text->Text(), text->fontMetrics().size(0, text->Text()), text->contentsRect(),
                   widget.size()};
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull()) {
      return std::nullopt;
    }
    // A label with a buddy shows its "&" as the underline of the next letter.
    const int flags = label->buddy() != nullptr ? Qt::TextShowMnemonic : 0;
    return Caption{label->text(), label->fontMetrics().size(flags, label->text()),
                   label->contentsRect().adjusted(label->margin(), label->margin(),
                                                  -label->margin(), -label->margin()),
                   widget.size()};
  }
  return std::nullopt;
}

// "Key Pressure" needs 77 x 14 px and has 73 x 20 px: one line per caption cut off.
std::vector<std::string> ClippedCaptions(const QWidget& top) {
  std::vector<std::string> clipped;
  for (const QWidget* widget : top.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&top)) {
      continue;
    }
    const std::optional<Caption> caption = CaptionOf(*widget);
    if (!caption || caption->text.isEmpty()) {
      continue;
    }
    if (caption->needs.width() > caption->room.width() ||
        caption->needs.height() > caption->room.height()) {
      clipped.push_back('"' + caption->text.toStdString() + "\" needs " +
                        std::to_string(caption->needs.width()) + " x " +
                        std::to_string(caption->needs.height()) + " px and has " +
                        std::to_string(caption->room.width()) + " x " +
                        std::to_string(caption->room.height()) + " px");
    }
  }
  return clipped;
}

// 96 at the scale of 1, 144 with QT_SCALE_FACTOR=1.5.
std::string Dpi() {
  return std::to_string(static_cast<int>(std::lround(96 * qApp->devicePixelRatio()))) + "dpi";
}

void SaveScreenshot(QWidget& widget, const std::string& name) {
  QDir().mkpath(VELVIX_SCREENSHOT_DIR);
  const QString path = QString::fromStdString(std::string(VELVIX_SCREENSHOT_DIR) + "/" + name +
                                              "_" + Dpi() + ".png");
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

// The dialogs as Velvix shows them: in the 3-D style its start-up selects.
class DialogCaptions : public DialogTest {
 protected:
  static void SetUpTestSuite() {
    win::Ctl3dRegister(win::ProgramInstance());
    win::Ctl3dAutoSubclass(win::ProgramInstance());
  }
  static void TearDownTestSuite() { win::Ctl3dUnregister(win::ProgramInstance()); }
  void SetUp() override {
    mm.DeviceNames = {"fluidsynth-midi:midi_00", "Surge XT:MIDI In"};  // as JACK lists them
    DialogTest::SetUp();
  }
};

TEST_F(DialogCaptions, NoCaptionOfTheMessageDialogsIsCutOff) {
  dlg->XMove = MoveMsg{kEventKeyPressure, 0, 1, 1};
  dlg->AButton = ButtonMsg{kEventKeyPressure, 0, 64, 0, 127};
  struct Case {
    std::uint16_t command;
    const char* screenshot;
  };
  for (const Case c : {Case{kCommandXAxis, "movmsg"}, Case{kCommandButtonA, "butmsg"}}) {
    EXPECT_TRUE(Run(c.command, [&](DialogDriver& d) {
      EXPECT_THAT(ClippedCaptions(*d.Dialog()), testing::IsEmpty())
          << c.screenshot << " at " << Dpi();
      SaveScreenshot(*d.Dialog(), c.screenshot);
    }));
  }
}

// The main window with its Out menu open, as a software centre shows it.
TEST_F(DialogCaptions, NoCaptionOfTheMainWindowIsCutOff) {
  QWidget* window = win::WindowWidget(dlg->Handle());
  EXPECT_THAT(ClippedCaptions(*window), testing::IsEmpty()) << Dpi();
  auto* bar = static_cast<QMenuBar*>(win::MenuWidget(win::GetMenu(dlg->Handle())));
  auto* out = static_cast<QMenu*>(win::MenuWidget(win::GetSubMenu(win::GetMenu(dlg->Handle()), 0)));
  out->popup(window->mapToGlobal(bar->actionGeometry(out->menuAction()).bottomLeft()));
  ProcessPendingEvents();
  const QPixmap windowShot = window->grab();
  const QPixmap menuShot = out->grab();
  // Drawn in the window's own coordinates, at the screen's pixels.
  const qreal ratio = windowShot.devicePixelRatio();
  const QSizeF window1x = windowShot.deviceIndependentSize();
  const QSizeF menu1x = menuShot.deviceIndependentSize();
  QImage shot(
      (QSizeF(std::max(window1x.width(), menu1x.width() + 4), window1x.height() + menu1x.height()) *
       ratio)
          .toSize(),
      QImage::Format_ARGB32);
  shot.setDevicePixelRatio(ratio);
  shot.fill(Qt::white);
  QPainter painter(&shot);
  painter.drawPixmap(QPointF(0, 0), windowShot);
  painter.drawPixmap(QPointF(4, window1x.height() - 2), menuShot);
  painter.end();
  out->hide();
  QDir().mkpath(VELVIX_SCREENSHOT_DIR);
  EXPECT_TRUE(shot.save(QString::fromStdString(std::string(VELVIX_SCREENSHOT_DIR) +
                                               "/main_window_" + Dpi() + ".png")));
}

TEST_F(DialogCaptions, NoCaptionOfTheResolutionDialogIsCutOff) {
  EXPECT_TRUE(Run(kCommandResolution, [&](DialogDriver& d) {
    EXPECT_THAT(ClippedCaptions(*d.Dialog()), testing::IsEmpty()) << Dpi();
    SaveScreenshot(*d.Dialog(), "joyres");
  }));
}

// The dialog of a gamepad's extra controls, every row of it there.
TEST_F(DialogCaptions, NoCaptionOfTheMoreControlsDialogIsCutOff) {
  mm.JoyCaps.wNumAxes = 6;
  mm.JoyCaps.wNumButtons = 16;
  mm.JoyCaps.wNumHats = 1;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    EXPECT_THAT(ClippedCaptions(*d.Dialog()), testing::IsEmpty()) << Dpi();
    SaveScreenshot(*d.Dialog(), "more_controls");
  }));
}

// The axes' shapes of a gamepad, its Z shaped and touched, the stick's dot on Z's curve.
TEST_F(DialogCaptions, NoCaptionOfTheCurvesDialogIsCutOff) {
  mm.JoyCaps.wNumAxes = 6;
  dlg->Extra.Axes[0] = {kEventController, 0, 11, 0};
  dlg->Shaping.Shapes[1] = {.Dead = 1500, .Curve = -40};
  dlg->Shaping.Shapes[2] = {
      .Low = 20, .High = 100, .Dead = 2000, .Curve = 30, .Mode = AxisMode::FromCentre};
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    for (const std::uint32_t z : {32768u, 0u, 12000u}) {
      win::PostMessage(mm.CaptureWindow(), MM_JOY1ZMOVE, 0, z);
      ProcessPendingEvents();
    }
    EXPECT_THAT(ClippedCaptions(*d.Dialog()), testing::IsEmpty()) << Dpi();
    SaveScreenshot(*d.Dialog(), "curves");
  }));
}

// The built-in synth's sound, with the note VELVIX_SOUNDFONT brings.
TEST_F(DialogCaptions, NoCaptionOfTheSynthDialogIsCutOff) {
  mm.SoundFontNamed = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  EXPECT_TRUE(Run(kCommandBuiltInSynth, [&](DialogDriver& d) {
    EXPECT_THAT(ClippedCaptions(*d.Dialog()), testing::IsEmpty()) << Dpi();
    SaveScreenshot(*d.Dialog(), "synth");
  }));
}

// A button's page of messages, reached from "&More Controls...", with further messages mapped.
TEST_F(DialogCaptions, NoCaptionOfAButtonsPageIsCutOff) {
  mm.JoyCaps.wNumButtons = 4;
  dlg->Presses.Keys[0] = {.Toggle = true,
                          .More = {ButtonMsg{kEventKeyPressure, 15, 127, 0, 127},
                                   kDefaultExtraButton, ButtonMsg{kEventPitchBend, 0, 0, 0, 8191}}};
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    const auto page = DialogDriver::WhenUp([&](DialogDriver& p) {
      EXPECT_THAT(ClippedCaptions(*p.Dialog()), testing::IsEmpty()) << Dpi();
      SaveScreenshot(*p.Dialog(), "button_presses");
      p.Dialog()->reject();
    });
    d.Click(kMoreControlsMessages);  // Button A, the first row
  }));
}

// The presets' dialogs: a name, a question with a long name in it, the preset buttons.
TEST_F(DialogCaptions, NoCaptionOfThePresetsDialogsIsCutOff) {
  const ScratchFolder config;
  const ScopedEnvVar configHome("XDG_CONFIG_HOME", config.Path().string());
  const std::string name = "Strings and pads, soft";
  ASSERT_EQ(PresetFiles().Save(name, FirstAlone(MappingSet{})), std::nullopt);
  dlg = std::make_unique<VelvixDlg>(mm, mm, mm, profile);
  dlg->StartWithPreset(name);
  ASSERT_TRUE(dlg->Create());
  struct Case {
    std::uint16_t command;
    const char* screenshot;
  };
  for (const Case c :
       {Case{kCommandPresetRename, "preset_name"}, Case{kCommandPresetDelete, "preset_ask"},
        Case{kCommandPresetButtons, "preset_buttons"}}) {
    EXPECT_TRUE(Run(c.command, [&](DialogDriver& d) {
      EXPECT_THAT(ClippedCaptions(*d.Dialog()), testing::IsEmpty())
          << c.screenshot << " at " << Dpi();
      SaveScreenshot(*d.Dialog(), c.screenshot);
    })) << c.screenshot;
  }
}

// With two virtual joysticks connected, the first's stick moved and button A held, the second's
// further axes, button B and hat too.
TEST(PanelCaptions, NoCaptionOfTheJoystickPanelIsCutOff) {
  ScratchFolder folder;
  WriteBytes(folder / "joystick", "20000 45000 1\n");
  WriteBytes(folder / "joystick2", "40000 1000 2 0 65535 100 40000 1\n");
  const ScopedEnvVar joystick("VELVIX_VIRTUAL_JOYSTICK", (folder / "joystick").string() + ":" +
                                                             (folder / "joystick2").string());
  JoystickPanel panel(folder / "joystick.ini");
  panel.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
  EXPECT_TRUE(ProcessEventsUntil([&] {
    const auto* x = panel.findChild<QLabel*>("xValue");
    const auto* x2 = panel.findChild<QLabel*>("xValue2");
    return x != nullptr && x->text().contains("20000") && x2 != nullptr &&
           x2->text().contains("40000");
  }));
  EXPECT_THAT(ClippedCaptions(panel), testing::IsEmpty()) << Dpi();
  SaveScreenshot(panel, "joypanel");
}

// The check itself finds a caption cut off, in each kind of control.
TEST(PanelCaptions, ACaptionTooWideForItsControlIsFound) {
  QWidget top;
  auto* radio = new QRadioButton("Polyphonic Key Pressure", &top);
  radio->setGeometry(0, 0, 60, 20);
  auto* label = new QLabel("Movement Threshold", &top);
  label->setGeometry(0, 30, 40, 20);
  auto* text = new win::StaticWidget("Polling period (ms)", Qt::AlignRight | Qt::AlignTop, &top);
  text->setGeometry(0, 150, 40, 20);
  auto* box = new QGroupBox("Connected joysticks and gamepads", &top);
  box->setGeometry(0, 60, 50, 40);
  auto* fits = new QPushButton("Ok", &top);
  fits->setGeometry(0, 110, 80, 30);
  top.show();
  EXPECT_THAT(ClippedCaptions(top),
              testing::UnorderedElementsAre(testing::StartsWith("\"Polyphonic Key Pressure\""),
                                            testing::StartsWith("\"Movement Threshold\""),
                                            testing::StartsWith("\"Polling period (ms)\""),
                                            testing::StartsWith("\"Connected joysticks")));
}

}  // namespace
