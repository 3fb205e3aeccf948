// Shaped axes through the whole program: win.ini's shape keys, the virtual joystick as SDL's
// device, the driver, the converter, RtMidi and a JACK peer, with the exact bytes on the wire;
// "&Curves and Ranges..." on the real joystick; and a profile without shape keys as before.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTreeWidget>

#include "tests/integration/velvix_on_jack.h"
#include "ui/resource_ids.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using Shaping = VelvixOnJack;

// X from the centre on controller 1; Y split into controllers 2 (towards 65535) and 3 (towards
// 0), not reversed; Z a 14-bit pair on controllers 7 and 39. Each move waits for its bytes.
TEST_F(Shaping, FromTheCentreSplitAndFourteenBitSendTheirBytes) {
  WriteWinIni(
      "[Sondrik]\nPeriod=5\nYmsg=0xb0\nYData=2\nYrev=0\nZmsg=0xb0\nZData=7\n"
      "XMode=1\nYMode=2\nYData2=3\nZFine=1\n");
  auto synth = AddSynth("synth");
  std::vector<std::string> shown;
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 3));  // at rest: X its Low, both halves of Y theirs
    SetJoystick("0 32768 0");
    ASSERT_TRUE(Heard(*synth, 4));
    SetJoystick("0 65535 0");
    ASSERT_TRUE(Heard(*synth, 5));
    SetJoystick("0 0 0");  // across Y's centre
    ASSERT_TRUE(Heard(*synth, 7));
    ASSERT_TRUE(velvix.WaitUntilShown("127", "127"));
    SetJoystick("0 0 0 49152 32768 32768 32768");
    ASSERT_TRUE(Heard(*synth, 9));
    SetJoystick("0 0 0 49153 32768 32768 32768");  // within a 14-bit step: nothing
    SetJoystick("0 0 0 65535 32768 32768 32768");
    ASSERT_TRUE(Heard(*synth, 11));
    shown = {velvix.XShown(), velvix.YShown()};
  });
  EXPECT_EQ(status, 0);
  const std::vector<std::string> heard = WireTexts(*synth);
  ASSERT_GE(heard.size(), 11u);
  EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 11),
              ElementsAre("B0 01 00", "B0 03 00", "B0 02 00",  // at rest
                          "B0 01 7F",                          // X pushed: from the centre
                          "B0 02 7F",                          // Y up: controller 2
                          "B0 02 00", "B0 03 7F",              // Y down: 2 back to 0, then 3
                          "B0 07 60", "B0 27 00",              // Z at 49152: 12288
                          "B0 07 7F", "B0 27 7F"));            // Z at its end: 16383
  EXPECT_THAT(shown, ElementsAre("127", "127")) << "the strip shows X and Y only";
}

// A profile of the twenty keys alone, as Velvix writes them, with other values than the
// defaults: the described bytes, and the file byte for byte as it was.
TEST_F(Shaping, AProfileWithoutShapeKeysSendsAndKeepsWhatItDid) {
  const std::string ini =
      "[Sondrik]\nResolution=0\nPeriod=5\nXmsg=0xe0\nXChn=3\nXData=1\nXrev=1\n"
      "Ymsg=0xb0\nYChn=1\nYData=7\nYrev=0\nAmsg=0xb0\nAChn=1\nAData=64\nAup=0\nAdown=127\n"
      "Bmsg=0xb0\nBChn=1\nBData=64\nBup=0\nBdown=127\n";
  WriteWinIni(ini);
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    MoveJoystick(0, 511);
    ASSERT_TRUE(Heard(*synth, 4));
    MoveJoystick(65535, 512);
    ASSERT_TRUE(Heard(*synth, 6));
    EXPECT_TRUE(velvix.WaitUntilShown("-8192", "  1"));
  });
  EXPECT_EQ(status, 0);
  const std::vector<std::string> heard = WireTexts(*synth);
  ASSERT_GE(heard.size(), 6u);
  EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 6),
              ElementsAre("E2 7F 3F", "B0 07 40", "E2 7F 7F", "B0 07 00", "E2 00 00", "B0 07 01"));
  EXPECT_EQ(ReadWinIni(), ini);
}

// A user finds Y by moving it, makes it a modulation stick that rests at 0, and plays it; the
// file keeps the one key that changed.
TEST_F(Shaping, TheDialogFindsTheStickItsShapePlaysAndOneKeyIsSaved) {
  WriteWinIni("[Sondrik]\nPeriod=5\nYmsg=0xb0\nYData=1\nYrev=0\n");
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    ASSERT_TRUE(InDialog(velvix, "&Curves and Ranges...", [&](DialogDriver& d) {
      auto* list = d.Control<QTreeWidget>(kCurvesList);
      ASSERT_EQ(list->topLevelItemCount(), 6);
      MoveJoystick(32768, 0);  // Y pushed all the way: its row
      ASSERT_TRUE(RunningVelvix::WaitUntil([&] {
        const auto selected = list->selectedItems();
        return !selected.isEmpty() && list->indexOfTopLevelItem(selected.front()) == 1;
      }));
      d.Control<QAbstractButton>(kCurvesFirstMode + 1)->click();  // from the centre
      EXPECT_EQ(list->topLevelItem(1)->text(1).toStdString(),
                "Controller 1, 0\u2013127, from the centre");
      d.Click(1);
      EXPECT_FALSE(d.IsOpen());
    }));
    // Pushed while the dialog was open, Y sent B0 01 00 unshaped; shaped, it sends 127 pulled,
    // 0 at rest and 127 pushed.
    synth->Clear();
    MoveJoystick(32768, 65535);
    ASSERT_TRUE(Heard(*synth, 1));
    MoveJoystick(32768, 32768);
    ASSERT_TRUE(Heard(*synth, 2));
    MoveJoystick(32768, 0);
    ASSERT_TRUE(Heard(*synth, 3));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 01 7F", "B0 01 00", "B0 01 7F"));
  });
  EXPECT_EQ(status, 0);
  const std::string saved = ReadWinIni();
  EXPECT_THAT(saved, HasSubstr("Bdown=127\nYMode=1\n"));
  for (const char* key : {"XMode", "YLow", "YHigh", "YDead", "YCurve", "ZMode"}) {
    EXPECT_THAT(saved, Not(HasSubstr(std::string(key) + "="))) << key;
  }
}

}  // namespace
