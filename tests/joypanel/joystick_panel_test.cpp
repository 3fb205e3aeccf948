// The Joystick Panel's window, offscreen, on SDL's real joystick subsystem: the virtual
// joystick (VELVIX_VIRTUAL_JOYSTICK on a file the test writes) and a virtual pad the test plugs
// in, with joystick.ini in a scratch folder.
#include "joypanel/joystick_panel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>

#include "joypanel/button_lamps.h"
#include "joypanel/device_chooser.h"
#include "joypanel/device_list.h"
#include "joypanel/hat_view.h"
#include "joypanel/stick_view.h"
#include "platform/mm/joystick_system.h"
#include "platform/win/icon_access.h"
#include "tests/qt/qt_wait.h"
#include "tests/support/append_to_file.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/support/sdl_test_pad.h"
#include "ui/icon_resource.h"

namespace {

using mm::AxisCalibration;
using mm::JoystickCalibration;
using mm::JoystickSample;

constexpr int kWaitMs = 10000;

class JoystickPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    Set(1000, 2000, 0);  // the file is there before the panel looks for it
    panel_ = std::make_unique<JoystickPanel>(settingsPath_);
    panel_->show();
  }

  void Set(std::uint16_t x, std::uint16_t y, std::uint8_t buttons) {
    char line[32];
    std::snprintf(line, sizeof line, "%u %u %u\n", x, y, buttons);
    AppendToFile(path_, line);
  }
  void SetLine(const std::string& line) { AppendToFile(path_, line + "\n"); }
  template <class Widget>
  Widget* Find(const char* name) const {
    return panel_->findChild<Widget*>(name);
  }
  StickView* Stick() const { return Find<StickView>("stick"); }
  QString Text(const char* label) const { return Find<QLabel>(label)->text(); }
  void Click(const char* button) const {
    QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
  }
  bool WaitForPosition(const JoystickSample& position) const {
    return ProcessEventsUntil([&] { return Stick()->Position() == position; }, kWaitMs);
  }
  bool WaitForText(const char* label, const QString& text) const {
    return ProcessEventsUntil([&] { return Text(label) == text; }, kWaitMs);
  }
  // The device list's row of the device with that name; -1 when it is not listed.
  int RowOf(const QString& name) const {
    const auto rows = Find<DeviceList>("devices")->findItems(name, Qt::MatchExactly, 1);
    return rows.isEmpty() ? -1 : Find<DeviceList>("devices")->indexOfTopLevelItem(rows.front());
  }
  mm::JoystickSettings Settings() const { return mm::JoystickSettings::Read(settingsPath_); }
  // The GUID of the one device that has a calibration section.
  std::string CalibratedGuid() const {
    const std::string text = ReadBytes(settingsPath_);
    const auto at = text.find("[Calibration ");
    return at == std::string::npos ? "" : text.substr(at + 13, 32);
  }

  ScratchFolder dir_;
  const std::string path_ = (dir_ / "joystick").string();
  const std::filesystem::path settingsPath_ = dir_ / "velvix" / "joystick.ini";
  // The panel, and with it every thread that might read the environment, goes first.
  ScopedEnvVar virtualJoystick_{"VELVIX_VIRTUAL_JOYSTICK", path_};
  std::unique_ptr<JoystickPanel> panel_;
};

// The title names the panel and Velvix once; the icon is Velvix's own, icon resource 1.
TEST_F(JoystickPanelTest, ShowsItsTitleOnceAndVelvixsIcon) {
  EXPECT_EQ(panel_->windowTitle(), "Joystick Panel \u2014 Velvix");
  const QImage shown =
      panel_->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(shown, win::IconImageToQImage(VelvixIcon().SixteenColour));
}

TEST_F(JoystickPanelTest, TheVirtualJoystickMovesTheDotAndLightsAButton) {
  EXPECT_EQ(panel_->windowTitle(), "Joystick Panel \u2014 Velvix");
  ASSERT_TRUE(WaitForPosition({1000, 2000, 0}));
  EXPECT_EQ(Text("joystick1Name"), "Velvix virtual joystick");
  EXPECT_EQ(Text("xValue"), "1000");
  EXPECT_EQ(Text("yValue"), "2000");
  EXPECT_EQ(Text("polling"), "Polling period: 1 to 1000 ms");
  // The square stands in the middle of the view, the cross lines through its centre.
  const QPointF centre = QRectF(Stick()->rect()).center();
  const QPointF before = *Stick()->DotCentre();
  EXPECT_LT(before.x(), centre.x() - Stick()->height() / 4.0);
  EXPECT_LT(before.y(), centre.y() - Stick()->height() / 4.0);

  Set(60000, 50000, 0b0001);
  ASSERT_TRUE(WaitForPosition({60000, 50000, JOY_BUTTON1}));
  const QPointF after = *Stick()->DotCentre();
  EXPECT_GT(after.x(), centre.x() + Stick()->height() / 4.0);
  EXPECT_GT(after.y(), centre.y() + Stick()->height() / 8.0);
  EXPECT_EQ(Text("xValue"), "60000");
  const auto* lamps = Find<ButtonLamps>("lamps");
  EXPECT_TRUE(lamps->IsLit(0));
  EXPECT_FALSE(lamps->IsLit(1));

  QDir().mkpath(VELVIX_SCREENSHOT_DIR);
  EXPECT_TRUE(panel_->grab().save(VELVIX_SCREENSHOT_DIR "/joypanel.png"));
}

// The virtual joystick is a gamepad: its further axes as bars and numbers, sixteen lamps named
// as Velvix names the buttons, and the hat.
TEST_F(JoystickPanelTest, ShowsEveryAxisButtonAndTheHatOfAGamepad) {
  const auto* lamps = Find<ButtonLamps>("lamps");
  ASSERT_TRUE(ProcessEventsUntil([&] { return lamps->Count() == 16; }, kWaitMs));
  EXPECT_EQ(ButtonLamps::Name(0), "A");
  EXPECT_EQ(ButtonLamps::Name(15), "P");
  EXPECT_EQ(lamps->accessibleName(), "Buttons A to P");
  EXPECT_TRUE(Find<QWidget>("zBar")->isVisible());
  EXPECT_TRUE(Find<QWidget>("vBar")->isVisible());
  EXPECT_TRUE(Find<HatView>("hat")->isVisible());

  SetLine("1000 2000 0x8004 0 65535 100 40000 9");
  ASSERT_TRUE(WaitForText("vValue", "40000"));
  EXPECT_EQ(Text("zValue"), "0");
  EXPECT_EQ(Text("rValue"), "65535");
  EXPECT_EQ(Text("uValue"), "100");
  EXPECT_TRUE(lamps->IsLit(2));
  EXPECT_TRUE(lamps->IsLit(15));
  EXPECT_FALSE(lamps->IsLit(0));
  EXPECT_EQ(Find<HatView>("hat")->Shown(), 9);  // up and left

  QDir().mkpath(VELVIX_SCREENSHOT_DIR);
  EXPECT_TRUE(panel_->grab().save(VELVIX_SCREENSHOT_DIR "/joypanel_gamepad.png"));
}

// Only what a device has: a pad of two axes and four buttons shows no bars and no hat.
TEST_F(JoystickPanelTest, ShowsOnlyTheControlsTheDeviceHas) {
  SdlTestPad pad;
  ASSERT_TRUE(pad.Plug("Test pad", 0, 0, 0));
  ASSERT_TRUE(ProcessEventsUntil([&] { return RowOf("Test pad") >= 0; }, kWaitMs));
  auto* devices = Find<DeviceList>("devices");
  EXPECT_EQ(devices->topLevelItem(RowOf("Test pad"))->text(4), "0");
  EXPECT_EQ(devices->topLevelItem(RowOf("Velvix virtual joystick"))->text(4), "1");
  devices->setCurrentItem(devices->topLevelItem(RowOf("Test pad")));
  Click("useAsJoystick1");
  ASSERT_TRUE(WaitForText("joystick1Name", "Test pad"));

  EXPECT_EQ(Find<ButtonLamps>("lamps")->Count(), 4);
  EXPECT_FALSE(Find<QWidget>("zBar")->isVisible());
  EXPECT_FALSE(Find<HatView>("hat")->isVisible());
}

// A trigger resting at its end is calibrated with the sticks.
TEST_F(JoystickPanelTest, CalibratesTheFurtherAxesToo) {
  SetLine("1000 2000 0 1000 32768 32768 32768");
  ASSERT_TRUE(WaitForText("zValue", "1000"));
  Click("calibrate");
  SetLine("62000 61000 0 60000 32768 32768 32768");
  ASSERT_TRUE(WaitForText("recorded", "X 1000 to 62000    Y 2000 to 61000    Z 1000 to 60000"));
  Click("next");
  SetLine("33000 32000 0 1000 32768 32768 32768");
  ASSERT_TRUE(WaitForText("recorded", "Rest: X 33000, Y 32000, Z 1000"));
  Click("save");

  const auto calibration = Settings().CalibrationOf(CalibratedGuid());
  ASSERT_TRUE(calibration);
  EXPECT_EQ(calibration->moreAxes[0], (AxisCalibration{1000, 1000, 60000}));
  EXPECT_EQ(calibration->moreAxes[1], std::nullopt);
  SetLine("33000 32000 0 30500 32768 32768 32768");
  EXPECT_TRUE(WaitForText("zValue", "32768"));
}

// By keyboard: down to the pad's row and Enter. The choice is kept for the next panel too.
TEST_F(JoystickPanelTest, ChoosesJoystick1AndKeepsTheChoice) {
  SdlTestPad pad;
  ASSERT_TRUE(pad.Plug("Test pad", 0, 0, 0));
  ASSERT_TRUE(ProcessEventsUntil([&] { return RowOf("Test pad") >= 0; }, kWaitMs));
  auto* devices = Find<DeviceList>("devices");
  ASSERT_EQ(devices->topLevelItem(RowOf("Velvix virtual joystick"))->text(0), "Joystick 1");
  devices->setFocus();
  devices->setCurrentItem(devices->topLevelItem(RowOf("Velvix virtual joystick")));
  QTest::keyClick(devices, RowOf("Test pad") > 0 ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(devices, Qt::Key_Return);

  ASSERT_TRUE(Settings().Joystick1());
  EXPECT_EQ(Settings().Joystick1()->name, "Test pad");
  EXPECT_EQ(Settings().Joystick1()->guid.size(), 32u);
  EXPECT_TRUE(panel_->isVisible());
  EXPECT_TRUE(WaitForText("joystick1Name", "Test pad"));
  EXPECT_EQ(devices->topLevelItem(RowOf("Test pad"))->text(0), "Joystick 1");
  EXPECT_EQ(devices->topLevelItem(RowOf("Velvix virtual joystick"))->text(0), "Joystick 2");

  panel_ = std::make_unique<JoystickPanel>(settingsPath_);
  panel_->show();
  EXPECT_TRUE(WaitForText("joystick1Name", "Test pad"));
}

TEST_F(JoystickPanelTest, CalibratesJoystick1AndResetsItToRaw) {
  ASSERT_TRUE(WaitForPosition({1000, 2000, 0}));
  Click("calibrate");
  Set(62000, 61000, 0);  // one line at a time: a reader keeps only the newest
  ASSERT_TRUE(WaitForText("recorded", "X 1000 to 62000    Y 2000 to 61000"));
  Click("next");
  Set(33000, 32000, 0);
  ASSERT_TRUE(WaitForText("recorded", "Rest: X 33000, Y 32000"));
  Find<QSpinBox>("deadZone")->setValue(500);
  Click("save");

  EXPECT_EQ(Settings().CalibrationOf(CalibratedGuid()),
            (JoystickCalibration{AxisCalibration{1000, 33000, 62000},
                                 AxisCalibration{2000, 32000, 61000}, 500}));
  EXPECT_TRUE(WaitForPosition({32768, 32768, 0}));
  EXPECT_EQ(Text("positions"), "Calibrated positions");
  Set(62000, 2000, 0);
  EXPECT_TRUE(WaitForPosition({65535, 0, 0}));

  Click("resetToRaw");
  EXPECT_EQ(Settings().CalibrationOf(CalibratedGuid()), std::nullopt);
  EXPECT_TRUE(WaitForPosition({62000, 2000, 0}));
  EXPECT_EQ(Text("positions"), "Raw positions");
}

TEST_F(JoystickPanelTest, ChangesTheDeadZoneOfACalibratedJoystick1) {
  ASSERT_TRUE(WaitForPosition({1000, 2000, 0}));
  Click("calibrate");
  Set(62000, 61000, 0);
  ASSERT_TRUE(WaitForText("recorded", "X 1000 to 62000    Y 2000 to 61000"));
  Click("next");
  Set(33000, 32000, 0);
  ASSERT_TRUE(WaitForText("recorded", "Rest: X 33000, Y 32000"));
  Click("save");
  Find<QSpinBox>("deadZone")->setValue(1000);

  ASSERT_TRUE(Settings().CalibrationOf(CalibratedGuid()));
  EXPECT_EQ(Settings().CalibrationOf(CalibratedGuid())->deadZone, 1000);
  Set(33900, 31100, 0);  // inside the dead zone on both axes
  EXPECT_TRUE(WaitForPosition({32768, 32768, 0}));
}

TEST_F(JoystickPanelTest, CancelledCalibrationKeepsRawPositions) {
  ASSERT_TRUE(WaitForPosition({1000, 2000, 0}));
  Click("calibrate");
  EXPECT_FALSE(Find<QPushButton>("next")->isEnabled());  // nothing has travelled yet
  Set(62000, 61000, 0);
  ASSERT_TRUE(ProcessEventsUntil([&] { return Find<QPushButton>("next")->isEnabled(); }, kWaitMs));
  Click("cancel");

  EXPECT_EQ(CalibratedGuid(), "");
  EXPECT_TRUE(Find<QPushButton>("calibrate")->isVisible());
  EXPECT_FALSE(Find<QPushButton>("resetToRaw")->isEnabled());
}

// Two virtual joysticks, each on a file of its own, and a pad the test plugs in: joysticks 1, 2
// and 3 as nothing is chosen.
class FourJoysticksPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    Set(0, "1000 2000 0");
    Set(1, "3000 4000 0");
    ASSERT_TRUE(pad_.Plug("Test pad", 0, 0, 0));
    panel_ = std::make_unique<JoystickPanel>(settingsPath_);
    panel_->show();
  }

  void Set(std::size_t joystick, const std::string& line) {
    AppendToFile(paths_[joystick], line + "\n");
  }
  template <class Widget>
  Widget* Find(const QString& name) const {
    return panel_->findChild<Widget*>(name);
  }
  QString Text(const QString& label) const { return Find<QLabel>(label)->text(); }
  bool WaitForText(const QString& label, const QString& text) const {
    return ProcessEventsUntil([&] { return Text(label) == text; }, kWaitMs);
  }
  DeviceChooser* Chooser(int joystick) const {
    return Find<DeviceChooser>(QString("joystick%1Device").arg(joystick));
  }
  // The chooser's item of that text; -1 when it has none.
  int ItemOf(int joystick, const QString& text) const { return Chooser(joystick)->findText(text); }
  // The joysticks' names as the panel shows them.
  std::vector<QString> Names() const {
    std::vector<QString> names;
    for (int joystick = 1; joystick <= 4; ++joystick) {
      names.push_back(Text(QString("joystick%1Name").arg(joystick)));
    }
    return names;
  }
  bool WaitForNames(const std::vector<QString>& names) const {
    return ProcessEventsUntil([&] { return Names() == names; }, kWaitMs);
  }
  mm::JoystickChoices Choices() const {
    return mm::JoystickSettings::Read(settingsPath_).Choices();
  }

  ScratchFolder dir_;
  const std::string paths_[2] = {(dir_ / "one").string(), (dir_ / "two").string()};
  const std::filesystem::path settingsPath_ = dir_ / "velvix" / "joystick.ini";
  ScopedEnvVar virtualJoysticks_{"VELVIX_VIRTUAL_JOYSTICK", paths_[0] + ":" + paths_[1]};
  SdlTestPad pad_;
  std::unique_ptr<JoystickPanel> panel_;
};

const std::vector<QString> kInOrder = {"Velvix virtual joystick", "Velvix virtual joystick 2",
                                       "Test pad", "No device is joystick 4."};

// All four at once, each live: the second virtual joystick's stick and buttons show in joystick
// 2's view alone.
TEST_F(FourJoysticksPanelTest, ShowsEveryJoystickLive) {
  ASSERT_TRUE(WaitForNames(kInOrder));
  ASSERT_TRUE(WaitForText("xValue2", "3000"));
  EXPECT_EQ(Text("xValue"), "1000");
  EXPECT_EQ(Text("yValue2"), "4000");
  EXPECT_EQ(Text("xValue3"), "32768");
  EXPECT_EQ(Text("xValue4"), "-");
  EXPECT_EQ(Find<ButtonLamps>("lamps3")->Count(), 4);
  EXPECT_FALSE(Find<HatView>("hat3")->isVisible());

  Set(1, "3000 4000 0x8002 0 65535 100 40000 1");
  ASSERT_TRUE(WaitForText("vValue2", "40000"));
  EXPECT_TRUE(Find<ButtonLamps>("lamps2")->IsLit(1));
  EXPECT_TRUE(Find<ButtonLamps>("lamps2")->IsLit(15));
  EXPECT_FALSE(Find<ButtonLamps>("lamps")->IsLit(1));
  EXPECT_EQ(Find<HatView>("hat2")->Shown(), 1);
  EXPECT_EQ(Text("zValue"), "32768");
  auto* devices = Find<DeviceList>("devices");
  const auto rows = devices->findItems("Test pad", Qt::MatchExactly, 1);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.front()->text(0), "Joystick 3");

  QDir().mkpath(VELVIX_SCREENSHOT_DIR);
  EXPECT_TRUE(panel_->grab().save(VELVIX_SCREENSHOT_DIR "/joypanel_four.png"));
}

// By keyboard: Alt+2 to joystick 2's device, down to the pad. The pad becomes joystick 2 and the
// second virtual joystick, left over, joystick 3; the next panel finds the same.
TEST_F(FourJoysticksPanelTest, GivesJoystick2ADeviceThatTheNextPanelKeeps) {
  ASSERT_TRUE(WaitForNames(kInOrder));
  const int pad = ItemOf(2, "Test pad");  // after "Automatic", in the list's order
  ASSERT_GT(pad, 0);
  QApplication::setActiveWindow(panel_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  QTest::keyClick(panel_.get(), Qt::Key_2, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), Chooser(2));
  for (int step = 0; step < pad; ++step) {
    QTest::keyClick(Chooser(2), Qt::Key_Down);
  }

  const std::vector<QString> chosen = {"Velvix virtual joystick", "Test pad",
                                       "Velvix virtual joystick 2", "No device is joystick 4."};
  EXPECT_TRUE(WaitForNames(chosen));
  ASSERT_TRUE(Choices()[JOYSTICKID2]);
  EXPECT_EQ(Choices()[JOYSTICKID2]->name, "Test pad");
  EXPECT_EQ(Choices()[JOYSTICKID2]->guid.size(), 32u);
  // Each step down chose for a moment, and each left only its own choice behind.
  EXPECT_FALSE(Choices()[JOYSTICKID1]);
  EXPECT_EQ(Chooser(2)->currentText(), "Test pad");

  panel_ = std::make_unique<JoystickPanel>(settingsPath_);
  panel_->show();
  EXPECT_TRUE(WaitForNames(chosen));
  EXPECT_EQ(Chooser(2)->currentText(), "Test pad");
}

// A device chosen for one joystick and then for another is the second's alone; "Automatic"
// clears a choice; a chosen device pulled out is shown as chosen and not connected.
TEST_F(FourJoysticksPanelTest, MovesAChoiceClearsItAndShowsItWhileItIsOut) {
  ASSERT_TRUE(WaitForNames(kInOrder));
  Chooser(3)->activated(ItemOf(3, "Velvix virtual joystick"));
  ASSERT_TRUE(WaitForNames({"Velvix virtual joystick 2", "Test pad", "Velvix virtual joystick",
                            "No device is joystick 4."}));
  Chooser(4)->activated(ItemOf(4, "Velvix virtual joystick"));
  ASSERT_TRUE(WaitForNames({"Velvix virtual joystick 2", "Test pad", "No device is joystick 3.",
                            "Velvix virtual joystick"}));
  EXPECT_FALSE(Choices()[JOYSTICKID3]);
  EXPECT_EQ(Chooser(3)->currentText(), "Automatic");

  pad_.Unplug();
  Chooser(2)->activated(ItemOf(2, "Test pad"));  // gone by now, or about to be
  ASSERT_TRUE(ProcessEventsUntil(
      [&] { return Chooser(2)->currentText() == "Test pad (not connected)"; }, kWaitMs));
  EXPECT_TRUE(WaitForNames({"Velvix virtual joystick 2", "No device is joystick 2.",
                            "No device is joystick 3.", "Velvix virtual joystick"}));

  // Joystick 2's device is not there, so joystick 2 takes what is left.
  Chooser(4)->activated(ItemOf(4, "Automatic"));
  EXPECT_TRUE(WaitForNames({"Velvix virtual joystick", "Velvix virtual joystick 2",
                            "No device is joystick 3.", "No device is joystick 4."}));
  EXPECT_FALSE(Choices()[JOYSTICKID4]);
  EXPECT_TRUE(Choices()[JOYSTICKID2]);
}

// Escape closes the panel as the Close button does, wherever the focus is.
TEST_F(JoystickPanelTest, EscapeClosesThePanelWhereverTheFocusIs) {
  for (const char* focus : {"devices", "useAsJoystick1", "calibrate", "deadZone", "close"}) {
    panel_ = std::make_unique<JoystickPanel>(settingsPath_);
    panel_->show();
    auto* widget = Find<QWidget>(focus);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Escape);
    EXPECT_FALSE(panel_->isVisible()) << "with the focus on " << focus;
    EXPECT_EQ(panel_->result(), QDialog::Rejected) << focus;
  }
}

// The mnemonic of each button and labelled field, the letter after its "&".
std::map<QChar, QString> Mnemonics(const QWidget& panel, QStringList& clashes) {
  std::map<QChar, QString> mnemonics;
  const auto add = [&](const QString& text) {
    const qsizetype at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.size()) {
      return;
    }
    const QChar letter = text[at + 1].toLower();
    if (!mnemonics.emplace(letter, text).second) {
      clashes << mnemonics[letter] + " and " + text;
    }
  };
  for (const QAbstractButton* button : panel.findChildren<QAbstractButton*>()) {
    add(button->text());
  }
  for (const QLabel* label : panel.findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) {
      add(label->text());
    }
  }
  return mnemonics;
}

// Alt+C closes the panel; no two controls share a letter, which would make Alt only move the
// focus between them.
TEST_F(JoystickPanelTest, AltCClosesThePanelAndNoTwoControlsShareALetter) {
  QStringList clashes;
  const std::map<QChar, QString> mnemonics = Mnemonics(*panel_, clashes);
  EXPECT_TRUE(clashes.isEmpty()) << clashes.join("; ").toStdString();
  EXPECT_EQ(Find<QPushButton>("close")->text(), "&Close");
  EXPECT_EQ(mnemonics.count('c'), 1u);

  QApplication::setActiveWindow(panel_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  QTest::keyClick(panel_.get(), Qt::Key_C, Qt::AltModifier);
  // A button pressed by its mnemonic shows itself down for a moment first.
  EXPECT_TRUE(ProcessEventsUntil([&] { return !panel_->isVisible(); }, kWaitMs));
  EXPECT_EQ(panel_->result(), QDialog::Rejected);
}

}  // namespace

namespace {

// The panel leaves a FIFO to the Velvix that reads it, and says so where the list would show it;
// a regular file is listed, and a path that names nothing yet is left unsaid.
TEST_F(JoystickPanelTest, SaysWhyAVirtualJoystickOnAFifoIsNotListed) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    bool told;
  };
  const Case cases[] = {{path_, false}, {fifo, true}, {(dir_ / "none").string(), false}};
  for (const Case& c : cases) {
    panel_.reset();  // and its virtual joystick with it
    ScopedEnvVar virtualJoystick("VELVIX_VIRTUAL_JOYSTICK", c.path);
    panel_ = std::make_unique<JoystickPanel>(settingsPath_);
    panel_->show();
    const auto* unlisted = Find<QLabel>("unlistedVirtualJoystick");
    ASSERT_NE(unlisted, nullptr);
    EXPECT_EQ(unlisted->isVisible(), c.told) << c.path;
    if (c.told) {
      EXPECT_TRUE(
          unlisted->text().contains("VELVIX_VIRTUAL_JOYSTICK=" + QString::fromStdString(fifo)))
          << unlisted->text().toStdString();
      EXPECT_TRUE(unlisted->text().contains("FIFO"));
      EXPECT_EQ(RowOf("Velvix virtual joystick"), -1);
      EXPECT_EQ(Text("joystick1Name").toStdString(), "No joystick is connected.");
    }
    panel_.reset();  // before its environment goes
  }
}

// Of several paths, the FIFOs are named together; a regular file among them is listed under the
// name of its place.
TEST_F(JoystickPanelTest, SaysWhichOfSeveralVirtualJoysticksAreOnFifos) {
  const std::string fifos[] = {(dir_ / "fifo1").string(), (dir_ / "fifo2").string()};
  for (const std::string& fifo : fifos) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  panel_.reset();
  ScopedEnvVar virtualJoysticks("VELVIX_VIRTUAL_JOYSTICK", fifos[0] + ":" + path_ + ":" + fifos[1]);
  panel_ = std::make_unique<JoystickPanel>(settingsPath_);
  panel_->show();

  const auto* unlisted = Find<QLabel>("unlistedVirtualJoystick");
  EXPECT_TRUE(unlisted->isVisible());
  EXPECT_TRUE(unlisted->text().contains(QString::fromStdString(fifos[0] + ", " + fifos[1])))
      << unlisted->text().toStdString();
  EXPECT_TRUE(unlisted->text().contains("FIFOs"));
  EXPECT_EQ(RowOf("Velvix virtual joystick"), -1);
  EXPECT_GE(RowOf("Velvix virtual joystick 2"), 0);
  EXPECT_TRUE(WaitForText("joystick1Name", "Velvix virtual joystick 2"));
  panel_.reset();  // before its environment goes
}

}  // namespace
