// The real velvix program and its command line: --help, --version and a wrong option end at
// once without a display; --output and --start make their choices once the window shows, here
// on a JACK server of the test's own with a JACK peer to play to and the virtual joystick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "tests/integration/binary_on_jack.h"
#include "tests/integration/program_run.h"
#include "tests/support/scratch_files.h"
#include "ui/joystick_capture.h"

namespace {

using testing::HasSubstr;
using Bytes = JackMidiReceiver::Bytes;

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// --help, --version and errors come before anything of the window system's: run with neither
// a display nor a platform named, the program would otherwise fail to find one.
TEST(VelvixCommandLine, InformationAndErrorsNeedNoDisplay) {
  struct Case {
    std::vector<std::string> arguments;
    const char* stream;  // the one that holds the text; the other stays empty
    int status;
    std::string firstLine;
  };
  const Case cases[] = {
      {{"--help"}, "stdout", 0, "Usage: velvix [options]"},
      {{"-h"}, "stdout", 0, "Usage: velvix [options]"},
      {{"--version"}, "stdout", 0, std::string("velvix ") + VELVIX_VERSION},
      {{"-v"}, "stdout", 0, std::string("velvix ") + VELVIX_VERSION},
      {{"--bogus"}, "stderr", 2, "velvix: Unknown option 'bogus'."},
      {{"--output"}, "stderr", 2, "velvix: Missing value after '--output'."},
      {{"--preset"}, "stderr", 2, "velvix: Missing value after '--preset'."},
  };
  ScratchFolder home;
  for (const Case& c : cases) {
    const StreamsApart run = RunWithStreamsApart(
        VELVIX_BINARY, c.arguments,
        Inherited({"HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + home.Path().string()}));
    const bool onOut = std::string(c.stream) == "stdout";
    EXPECT_EQ(run.status, c.status) << c.arguments.front();
    EXPECT_EQ(FirstLine(onOut ? run.out : run.err), c.firstLine) << c.arguments.front();
    EXPECT_EQ(onOut ? run.err : run.out, "") << c.arguments.front() << ": the other stream";
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "nothing started, nothing saved";
}

// What a newcomer looks for in --help beyond the options: the environment Velvix reads, and where
// the rest is told.
TEST(VelvixCommandLine, HelpNamesTheEnvironmentAndTheManualPage) {
  ScratchFolder home;
  const StreamsApart run = RunWithStreamsApart(
      VELVIX_BINARY, {"--help"},
      Inherited({"HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + home.Path().string()}));
  ASSERT_EQ(run.status, 0);
  for (const char* told :
       {"\n  --preset <name> ", "\nEnvironment:\n", "\n  VELVIX_VIRTUAL_JOYSTICK=PATH[:PATH...]\n",
        "joysticks 1 to 4", "\n  VELVIX_SOUNDFONT=PATH ", "\n  VELVIX_SYNTH_AUDIO=DRIVER ",
        "file:PATH.wav", "\n  VELVIX_MIDI_API=alsa|jack ", "man velvix", "tools/man"}) {
    EXPECT_THAT(run.out, HasSubstr(told)) << run.out;
  }
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << "wider than Qt lays out the options: " << line;
  }
}

// Qt's own options still reach Qt: without a display, -platform offscreen is what lets the
// window come up.
TEST(VelvixCommandLine, QtsOptionsReachQt) {
  ScratchFolder home;
  ProgramRun velvix(VELVIX_BINARY,
                    Inherited({"HOME=" + home.Path().string(),
                               "XDG_CONFIG_HOME=" + home.Path().string(), "VELVIX_MIDI_API=alsa"}),
                    nullptr, nullptr, {"-platform", "offscreen"});
  ASSERT_TRUE(velvix.WaitUntilItCatches(SIGTERM)) << "no window:\n" << velvix.Output();
  velvix.Signal(SIGTERM);
  EXPECT_EQ(velvix.ExitStatus(), 0) << velvix.Output();
  EXPECT_THAT(velvix.Output(), testing::Not(HasSubstr("velvix:")));
}

using VelvixOnJack = BinaryOnJack;

// The peer's input is chosen in the Out menu and the joystick captured: the stick's position
// reaches the peer with the default mappings (X: Controller 1, Y: Pitch Bend reversed).
TEST_F(VelvixOnJack, OutputAndStartPlayToThePeerOnceTheWindowShows) {
  auto velvix = Start({"--output", peer_.PortName(), "--start"}, "0 65535 0\n");
  // The capture may see the stick at rest before the line has moved it.
  const auto played = [this] {
    const std::vector<Bytes> received = peer_.Received();
    return received.size() >= 2 && std::vector<Bytes>(received.end() - 2, received.end()) ==
                                       std::vector<Bytes>{{0xB0, 1, 0}, {0xE0, 0, 0}};
  };
  for (std::size_t events = 2; !played() && events <= 4; events += 2) {
    peer_.WaitForEvents(events);
  }
  EXPECT_TRUE(played()) << testing::PrintToString(peer_.Received()) << velvix->Output();
  EXPECT_EQ(Close(*velvix), 0) << velvix->Output();
  EXPECT_THAT(velvix->Output(), testing::Not(HasSubstr("velvix:")));
}

// A script that asks for an output the Out menu does not have, or one that several items start
// with, gets status 2 and the items it could be, as for a wrong option, before any window: here no
// display could open one. The Alt mark alone does not count, so it names nothing. Nothing plays.
TEST_F(VelvixOnJack, AnOutputOfNoItemOrOfSeveralEndsWithTwoBeforeAnyWindow) {
  const std::string everyItem =
      "None, Virtual port (Velvix), " + peer_.PortName() + ", Built-in synth (FluidSynth)\n";
  const std::pair<std::string, std::string> cases[] = {
      {"No such synth", "the Out menu has no such item; it has: " + everyItem},
      {"&", "the Out menu has no such item; it has: " + everyItem},
      {"V", "several items of the Out menu start with it: Virtual port (Velvix), " +
                peer_.PortName() + "\n"},
  };
  MoveJoystick("0 65535 0");
  for (const auto& [name, said] : cases) {
    const StreamsApart run = RunWithStreamsApart(
        VELVIX_BINARY, {"--output", name, "--start"},
        Inherited({"HOME=" + scratch_.Path().string(),
                   "XDG_CONFIG_HOME=" + scratch_.Path().string(), "VELVIX_MIDI_API=jack",
                   "JACK_DEFAULT_SERVER=" + server_.Name(), "JACK_NO_START_SERVER=1",
                   "VELVIX_VIRTUAL_JOYSTICK=" + (scratch_ / "joystick").string()}));
    EXPECT_EQ(run.status, 2) << name << ": " << run.err;
    EXPECT_EQ(run.err, "velvix: --output " + name + ": " + said);
    EXPECT_EQ(run.out, "") << name;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "velvix")) << "no settings saved";
  EXPECT_THAT(peer_.Received(), testing::IsEmpty());
}

// Start finds no joystick: one line says so, and Velvix goes on as before.
TEST_F(VelvixOnJack, StartWithoutAJoystickSaysSoOnStandardError) {
  auto velvix = Start({"--start"}, "");
  EXPECT_TRUE(WaitForOutput(*velvix, kNoJoystickLine)) << velvix->Output();
  EXPECT_EQ(Close(*velvix), 0);
}

}  // namespace
