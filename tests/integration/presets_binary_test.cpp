// The velvix program's --preset: the preset chosen at start plays at once; one that is not there
// ends the program before any window with status 2 and one line that lists the presets there are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/integration/binary_on_jack.h"
#include "tests/integration/program_run.h"

namespace {

using Bytes = JackMidiReceiver::Bytes;

class PresetAtStart : public BinaryOnJack {
 protected:
  void WritePreset(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(scratch_ / "velvix" / "presets");
    WriteBytes(scratch_ / "velvix" / "presets" / (name + ".ini"), text);
  }
  StreamsApart RunWithPreset(const std::string& name) const {
    return RunWithStreamsApart(
        VELVIX_BINARY, {"--preset", name, "--output", peer_.PortName()},
        Inherited({"HOME=" + scratch_.Path().string(),
                   "XDG_CONFIG_HOME=" + scratch_.Path().string(), "VELVIX_MIDI_API=jack",
                   "JACK_DEFAULT_SERVER=" + server_.Name(), "JACK_NO_START_SERVER=1"}));
  }
};

TEST_F(PresetAtStart, ThePresetNamedPlaysFromTheStart) {
  WritePreset("Lead", "[Sondrik]\nXData=74\nAmsg=0x90\nAData=60\nAup=0\nAdown=100\n");
  WritePreset("Bass", "[Sondrik]\nXData=7\nAmsg=0x90\nAData=36\nAup=0\nAdown=100\n");
  WriteWinIni("[Sondrik]\nPeriod=5\n");
  auto velvix =
      Start({"--preset", "Lead", "--output", peer_.PortName(), "--start"}, "32768 32768 0\n");
  ASSERT_TRUE(peer_.WaitForEvents(2)) << velvix->Output();
  MoveJoystick("32768 32768 1");
  ASSERT_TRUE(peer_.WaitForEvents(3)) << velvix->Output();
  const std::vector<Bytes> heard = peer_.Received();
  EXPECT_EQ(Close(*velvix), 0) << velvix->Output();
  // Start sends X and Y where they stand, X as Lead maps it; then A plays Lead's note.
  EXPECT_THAT(heard, testing::ElementsAre(Bytes{0xB0, 74, 0x40}, Bytes{0xE0, 0x7F, 0x3F},
                                          Bytes{0x90, 60, 100}));
  EXPECT_THAT(ReadBytes(scratch_ / "velvix" / "win.ini"), testing::HasSubstr("\nPreset=Lead\n"));
}

TEST_F(PresetAtStart, AnUnknownPresetEndsWithTwoAndTheListBeforeAnyWindow) {
  const StreamsApart none = RunWithPreset("Lead");
  EXPECT_EQ(none.status, 2) << none.err;
  EXPECT_EQ(none.err, "velvix: --preset Lead: no such preset; " +
                          (scratch_ / "velvix" / "presets").string() + " holds none\n");
  WritePreset("Lead", "[Sondrik]\n");
  WritePreset("bass", "[Sondrik]\n");
  for (const std::string name : {"Nope", "lead", "../win", ""}) {
    const StreamsApart run = RunWithPreset(name);
    EXPECT_EQ(run.status, 2) << name << ": " << run.err;
    EXPECT_EQ(run.err,
              "velvix: --preset " + name + ": no such preset; the presets are: bass, Lead\n");
    EXPECT_EQ(run.out, "") << name;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "velvix" / "win.ini")) << "nothing saved";
  EXPECT_THAT(peer_.Received(), testing::IsEmpty());
}

}  // namespace
