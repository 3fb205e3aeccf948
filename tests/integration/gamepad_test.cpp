// The whole gamepad through the whole program: the virtual joystick as SDL's virtual device of
// six axes, sixteen buttons and a hat, the driver, the converter, RtMidi and a JACK peer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <cstdio>
#include <ostream>

#include "platform/win/static_widget.h"
#include "tests/integration/velvix_on_jack.h"
#include "tests/qt/qt_wait.h"
#include "tests/ui/dialog_driver.h"
#include "ui/resource_ids.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kCentre = "32768";
constexpr std::size_t kExtraControls = 4 + 14 + 4;

// The extra control n (0 to 21: Z R U V, C to P, Hat Up Right Down Left) as win.ini keys it.
std::string Prefix(std::size_t n) {
  static const char* const prefixes[kExtraControls] = {
      "Z", "R", "U", "V", "C", "D", "E", "F",    "G",    "H",    "I",
      "J", "K", "L", "M", "N", "O", "P", "HatU", "HatR", "HatD", "HatL"};
  return prefixes[n];
}

// One row: every extra control mapped to one kind, control n on channel n % 16 + 1 with number
// 20 + n, buttons sending 100 down and 5 up; and the bytes each sends, as printf forms of the
// channel (0 to F) and the number: an axis at its top, a press, a release.
struct KindRow {
  const char* name;
  const char* event;  // as win.ini holds it
  const char* axis;
  const char* down;
  const char* up;
};

void PrintTo(const KindRow& row, std::ostream* out) {
  *out << row.name;
}

std::string WinIniMapping(const KindRow& row) {
  std::string ini = "[Sondrik]\nPeriod=5\n";
  for (std::size_t n = 0; n < kExtraControls; ++n) {
    const std::string p = Prefix(n);
    ini += p + "msg=" + row.event + "\n" + p + "Chn=" + std::to_string(n % 16 + 1) + "\n" + p +
           "Data=" + std::to_string(20 + n) + "\n";
    ini += n < 4 ? p + "rev=0\n" : p + "up=5\n" + p + "down=100\n";
  }
  return ini;
}

std::string Bytes(const char* form, std::size_t n) {
  char text[16];
  std::snprintf(text, sizeof text, form, static_cast<unsigned>(n % 16),
                static_cast<unsigned>(20 + n));
  return text;
}

// Lines of the virtual joystick with X and Y centred: the first `raised` of Z R U V at their
// top, the rest centred, and the buttons and hat given.
std::string Line(std::size_t raised, unsigned buttons, unsigned hat) {
  std::string line = std::string(kCentre) + " " + kCentre + " " + std::to_string(buttons);
  for (std::size_t axis = 0; axis < 4; ++axis) {
    line += axis < raised ? " 65535" : " 32768";
  }
  return line + " " + std::to_string(hat);
}

class GamepadKinds : public VelvixOnJack, public testing::WithParamInterface<KindRow> {};

// Each axis raised in turn, then each button from C to P and each hat direction pressed and
// released in turn: one message each, on its own channel, and X, Y, A and B untouched.
TEST_P(GamepadKinds, EveryExtraControlSendsItsKindToTheSynth) {
  const KindRow& row = GetParam();
  WriteWinIni(WinIniMapping(row));
  std::vector<std::string> expected = {"B0 01 40", "E0 7F 3F"};  // X and Y as the defaults say
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    for (std::size_t axis = 0; axis < 4; ++axis) {
      SetJoystick(Line(axis + 1, 0, 0));
      expected.push_back(Bytes(row.axis, axis));
      ASSERT_TRUE(Heard(*synth, expected.size())) << "axis " << axis;
    }
    for (std::size_t n = 4; n < kExtraControls; ++n) {
      const bool hat = n >= 18;
      const unsigned pressed = hat ? 1u << (n - 18) : 1u << (n - 2);  // C is the third button
      SetJoystick(Line(4, hat ? 0 : pressed, hat ? pressed : 0));
      expected.push_back(Bytes(row.down, n));
      ASSERT_TRUE(Heard(*synth, expected.size())) << Prefix(n) << " down";
      SetJoystick(Line(4, 0, 0));
      expected.push_back(Bytes(row.up, n));
      ASSERT_TRUE(Heard(*synth, expected.size())) << Prefix(n) << " up";
    }
    EXPECT_EQ(velvix.XShown(), " 64") << "the further axes are not shown";
    EXPECT_EQ(velvix.YShown(), " -1");
  });
  EXPECT_EQ(status, 0);
  const auto heard = WireTexts(*synth);
  ASSERT_GE(heard.size(), expected.size());
  EXPECT_THAT(
      std::vector(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(expected.size())),
      ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GamepadKinds,
    testing::Values(KindRow{"Note", "0x90", "9%X %02X 7F", "9%X %02X 64", "9%X %02X 05"},
                    KindRow{"KeyPressure", "0xa0", "A%X %02X 7F", "A%X %02X 64", "A%X %02X 05"},
                    KindRow{"Controller", "0xb0", "B%X %02X 7F", "B%X %02X 64", "B%X %02X 05"},
                    KindRow{"Program", "0xc0", "C%X 7F", "C%X 64", "C%X 05"},
                    KindRow{"Aftertouch", "0xd0", "D%X 7F", "D%X 64", "D%X 05"},
                    KindRow{"PitchBend", "0xe0", "E%X 7F 7F", "E%X 64 00", "E%X 05 00"}),
    [](const testing::TestParamInfo<KindRow>& info) { return info.param.name; });

// The D-pad up and button P play notes; "Sto&p" while both are held ends both notes, as it ends
// a held A's.
using GamepadOnJack = VelvixOnJack;

TEST_F(GamepadOnJack, StopWhileTheHatAndAFurtherButtonAreHeldEndsTheirNotes) {
  WriteWinIni(
      "[Sondrik]\nHatUmsg=0x90\nHatUChn=1\nHatUData=60\nHatUup=0\nHatUdown=100\n"
      "Pmsg=0x90\nPChn=2\nPData=62\nPup=0\nPdown=90\n");
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    SetJoystick("32768 32768 0x8000 32768 32768 32768 32768 1");  // P and the hat up
    ASSERT_TRUE(Heard(*synth, 2));
    ASSERT_TRUE(velvix.Choose("Sto&p"));
    ASSERT_TRUE(Heard(*synth, 4));
    SetJoystick("32768 32768 0");
    RunFor(std::chrono::milliseconds(100));  // time for what must not come: a second Note Off
    EXPECT_THAT(WireTexts(*synth), ElementsAre("91 3E 5A", "90 3C 64", "91 3E 00", "90 3C 00"));
  });
  EXPECT_EQ(status, 0);
}

class GamepadInTheProgram : public VelvixOnJack {
 protected:
  static QTreeWidget* List(DialogDriver& d) { return d.Control<QTreeWidget>(kMoreControlsList); }
  static std::string Row(DialogDriver& d, int row) {
    QTreeWidgetItem* item = List(d)->topLevelItem(row);
    return item == nullptr ? "" : (item->text(0) + " | " + item->text(1)).toStdString();
  }
  static bool Selected(DialogDriver& d, int row) {
    return RunningVelvix::WaitUntil([&] {
      const auto selected = List(d)->selectedItems();
      return !selected.isEmpty() && List(d)->indexOfTopLevelItem(selected.front()) == row;
    });
  }
};

constexpr int kButtonC = 4 + 2;         // its row: after Z R U V, A and B
constexpr int kButtonG = kButtonC + 4;  // after C to F

// A user who asks which button is which presses it, maps it, and plays it.
TEST_F(GamepadInTheProgram, APressFindsTheButtonsRowAndItsNewMappingPlays) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    ASSERT_TRUE(InDialog(velvix, "&More Controls...", [&](DialogDriver& d) {
      ASSERT_EQ(List(d)->topLevelItemCount(), 24);
      EXPECT_EQ(Row(d, kButtonG), "Button G | None");
      SetJoystick("32768 32768 0x40");  // button G, the seventh
      ASSERT_TRUE(Selected(d, kButtonG));
      // G let go and C pressed, in one line: C's row shows that the poll has seen G go up.
      SetJoystick("32768 32768 0x04");
      ASSERT_TRUE(Selected(d, kButtonC));
      QTreeWidgetItem* rowG = List(d)->topLevelItem(kButtonG);  // back to G, with the mouse
      QTest::mouseClick(List(d)->viewport(), Qt::LeftButton, {},
                        List(d)->visualItemRect(rowG).center());
      ASSERT_TRUE(Selected(d, kButtonG));
      bool edited = false;
      const auto buttonDialog = DialogDriver::WhenUp([&](DialogDriver& b) {
        EXPECT_EQ(b.Dialog()->windowTitle(), "Button Messages");
        EXPECT_EQ(dynamic_cast<win::StaticWidget*>(b.Control(160))->Text(), "Button G");
        b.Click(102);  // Note
        b.Control<QLineEdit>(141)->setText("2");
        b.Control<QLineEdit>(111)->setText("60");
        b.Click(1);
        edited = !b.IsOpen();
      });
      d.Click(kMoreControlsEdit);
      EXPECT_TRUE(edited);
      EXPECT_EQ(Row(d, kButtonG), "Button G | Note 60 on channel 2");
      d.Click(1);
      EXPECT_FALSE(d.IsOpen());
    }));
    // Pressed while the dialog was open, G was still NONE: it sent nothing.
    EXPECT_THAT(WireTexts(*synth), ElementsAre());
    SetJoystick("32768 32768 0x40");  // C up, G down
    ASSERT_TRUE(Heard(*synth, 1));
    SetJoystick("32768 32768 0");
    ASSERT_TRUE(Heard(*synth, 2));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("91 3C 7F", "91 3C 00"));
  });
  EXPECT_EQ(status, 0);

  // The one control mapped is saved, beside the twenty keys; no other extra control's keys.
  const std::string ini = ReadWinIni();
  EXPECT_THAT(ini, HasSubstr("Bdown=127\nGmsg=0x90\nGChn=2\nGData=60\nGup=0\nGdown=127\n"));
  EXPECT_THAT(ini, Not(HasSubstr("Zmsg")));
  EXPECT_THAT(ini, Not(HasSubstr("HatUmsg")));
}

// Before St&art the dialog captures the joystick for itself: the axis and the hat found, nothing
// sent, and the joystick free again once it ends.
TEST_F(GamepadInTheProgram, BeforeStartATouchStillFindsTheControl) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
    ASSERT_TRUE(InDialog(velvix, "&More Controls...", [&](DialogDriver& d) {
      // V wobbles at rest while button C is pressed; once C's row shows the line was read.
      SetJoystick("32768 32768 4 32768 32768 32768 32868");
      ASSERT_TRUE(Selected(d, kButtonC));
      // V's first move came before C's press, and a newer V that took its place waits behind
      // it: handled now, V is seen at rest before it is pulled, however late this thread runs.
      ProcessPendingEvents();
      SetJoystick("32768 32768 0 32768 32768 32768 65535");  // V pulled all the way
      EXPECT_TRUE(Selected(d, 3));
      SetJoystick("32768 32768 0 32768 32768 32768 65535 4");  // the hat down
      EXPECT_TRUE(Selected(d, kButtonC + 14 + 2));
    }));
    EXPECT_FALSE(velvix.Dlg().Capturing);
    EXPECT_TRUE(velvix.IsEnabled("St&art"));
    EXPECT_THAT(velvix.Log().Matching("joyReleaseCapture"),
                ElementsAre("joyReleaseCapture(0) = 0"));
    EXPECT_THAT(WireTexts(*synth), ElementsAre());
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
