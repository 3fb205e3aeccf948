// The real velvix program with win.ini values outside what the dialogs allow, written by hand: a
// channel outside 1 to 16 and an event that is none of the kinds put no system message on the
// wire of a JACK peer, and each says once on standard error what is used instead; a period
// outside the joystick driver's limits makes "St&art" say why it captures nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/integration/binary_on_jack.h"
#include "tests/platform/midi/wire_text.h"

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::vector<std::string> Heard(const JackMidiReceiver& peer) {
  std::vector<std::string> texts;
  for (const auto& bytes : peer.Received()) {
    texts.push_back(WireText(bytes));
  }
  return texts;
}

// One hand-made win.ini; the joystick's lines after the capture has played X and Y where they
// rest (at the centre), each taken before the next; and what the peer hears until then.
struct WireCase {
  const char* name;
  const char* winIni;
  std::vector<std::string> lines;
  std::vector<std::string> heard;
  const char* said;
};

void PrintTo(const WireCase& c, std::ostream* out) {
  *out << c.name;
}

class OutOfRangeMappings : public BinaryOnJack, public testing::WithParamInterface<WireCase> {};

TEST_P(OutOfRangeMappings, SendOnlyChannelMessagesAndSaySoOnceAtStart) {
  const WireCase& c = GetParam();
  WriteWinIni(c.winIni);
  auto velvix = Start({"--output", peer_.PortName(), "--start"}, "32768 32768 0\n");
  std::size_t heard = c.heard.size() - c.lines.size();  // X and Y at the capture's start
  ASSERT_TRUE(peer_.WaitForEvents(heard)) << velvix->Output();
  for (const std::string& line : c.lines) {
    MoveJoystick(line);
    ASSERT_TRUE(peer_.WaitForEvents(++heard)) << line << "\n" << velvix->Output();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // anything more would be heard
  const std::vector<std::string> played = Heard(peer_);
  EXPECT_EQ(Close(*velvix), 0);

  EXPECT_THAT(played, ElementsAreArray(c.heard));
  for (const auto& bytes : peer_.Received()) {  // the reset at the end too
    EXPECT_TRUE(bytes[0] >= 0x80 && bytes[0] <= 0xEF) << WireText(bytes);
  }
  EXPECT_EQ(Count(velvix->Output(), "velvix: "), 1u) << velvix->Output();
  EXPECT_THAT(velvix->Output(), HasSubstr(std::string("velvix: win.ini: ") + c.said + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    HandMadeWinIni, OutOfRangeMappings,
    testing::Values(
        // Once FF (System Reset) on every X move: now channel 16.
        WireCase{"XChannel0",
                 "[Sondrik]\nXChn=0\n",
                 {"65535 32768 0"},
                 {"BF 01 40", "E0 7F 3F", "BF 01 7F"},
                 "XChn=0 is not a channel from 1 to 16; channel 16 is used instead"},
        // Once FF on press and on release.
        WireCase{"ANoteOnChannel0",
                 "[Sondrik]\nAmsg=0x90\nAChn=0\n",
                 {"32768 32768 1", "32768 32768 0"},
                 {"B0 01 40", "E0 7F 3F", "9F 40 7F", "9F 40 00"},
                 "AChn=0 is not a channel from 1 to 16; channel 16 is used instead"},
        // Once FA (Start).
        WireCase{"XChannelMinus5",
                 "[Sondrik]\nXChn=-5\n",
                 {"65535 32768 0"},
                 {"BA 01 40", "E0 7F 3F", "BA 01 7F"},
                 "XChn=-5 is not a channel from 1 to 16; channel 11 is used instead"},
        // Once FF on every move: now X sends nothing, and Y, moved with it, as ever.
        WireCase{"XEvent0xff",
                 "[Sondrik]\nXmsg=0xff\n",
                 {"65535 0 0"},
                 {"E0 7F 3F", "E0 7F 7F"},
                 "Xmsg=0xff is none of the events 0x0, 0x90, 0xa0, 0xb0, 0xc0, 0xd0, 0xe0; it "
                 "sends nothing, as 0x0 does"}),
    [](const testing::TestParamInfo<WireCase>& info) { return std::string(info.param.name); });

using PeriodOutOfRange = BinaryOnJack;

// The window stays as it was ("St&art" enabled, nothing captured); one line says why.
TEST_F(PeriodOutOfRange, StartSaysWhichPeriodAndWhichOnesTheDriverTakes) {
  for (const char* period : {"0", "1001", "5000"}) {
    WriteWinIni(std::string("[Sondrik]\nPeriod=") + period + "\n");
    auto velvix = Start({"--output", peer_.PortName(), "--start"}, "32768 32768 0\n");
    EXPECT_TRUE(WaitForOutput(*velvix, std::string("velvix: Period=") + period +
                                           " is outside the joystick's polling periods, 1 to "
                                           "1000 ms, so Start captures nothing; set one in "
                                           "Sett. > Resolution\n"))
        << velvix->Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a capture would have played
    EXPECT_THAT(peer_.Received(), testing::IsEmpty()) << period;
    EXPECT_EQ(Close(*velvix), 0);
    EXPECT_EQ(Count(velvix->Output(), "velvix: "), 1u) << velvix->Output();
    peer_.Clear();
  }
}

}  // namespace
