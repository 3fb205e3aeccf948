/*
 * Drives the real Velvix program against a private JACK server and checks what reaches a test
 * synth as MIDI. Joystick input goes in as text lines appended to a file in the scratch folder,
 * and MIDI comes back through a receiver whose messages are compared as hex text. Waiting goes
 * through RunningVelvix::WaitUntil, so the program keeps running while a test waits.
 */
#include "tests/integration/velvix_on_jack.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <optional>

#include "tests/platform/midi/wire_text.h"
#include "tests/support/append_to_file.h"

namespace {

std::optional<std::string> VirtualJoystickPath(Joystick1 joystick,
                                               const std::filesystem::path& config) {
  if (joystick != Joystick1::VirtualJoystick) {
    return std::nullopt;
  }
  const std::filesystem::path path = config / "joystick";
  AppendToFile(path, "");  // there before the driver looks for it
  return path.string();
}

}  // namespace

// The path is built from config_, so config_ must stay declared before virtualJoystick_ in the
// class.
VelvixOnJack::VelvixOnJack(Joystick1 joystick)
    : virtualJoystick_("VELVIX_VIRTUAL_JOYSTICK", VirtualJoystickPath(joystick, config_.Path())) {}

// A machine without jackd skips the test; a jackd that is there but does not run fails it.
void VelvixOnJack::SetUp() {
  if (server_.JackdMissing()) {
    GTEST_SKIP() << server_.Problem();
  }
  ASSERT_TRUE(server_.Running()) << server_.Problem();
  ASSERT_FALSE(config_.Path().empty()) << "no scratch folder";
}

int VelvixOnJack::RunVelvix(const std::function<void(RunningVelvix&)>& body) {
  RunningVelvix velvix;
  return velvix.Run(body);
}

void VelvixOnJack::WriteWinIni(const std::string& text) const {
  std::filesystem::create_directories(WinIni().parent_path());
  WriteBytes(WinIni(), text);
}

void VelvixOnJack::MoveJoystick(std::uint16_t x, std::uint16_t y, std::uint8_t buttons) const {
  // The longest line, "65535 65535 255\n", takes 17 bytes with its terminator.
  char line[32];
  std::snprintf(line, sizeof line, "%u %u %u\n", x, y, buttons);
  AppendToFile(config_ / "joystick", line);
}

void VelvixOnJack::SetJoystick(const std::string& line) const {
  AppendToFile(config_ / "joystick", line + "\n");
}

// A failed ASSERT returns from Play alone, so the calling test goes on unless it checks for a
// fatal failure.
void VelvixOnJack::Play(RunningVelvix& velvix, JackMidiReceiver& synth) {
  ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
  ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
  ASSERT_TRUE(synth.ConnectFrom("Velvix:Velvix"));
  ASSERT_TRUE(velvix.Choose("St&art"));
  ASSERT_TRUE(Heard(synth, 2));
  // E0 7F 3F carries 0x3F * 128 + 0x7F = 8191, one below the pitch bend centre of 8192.
  ASSERT_THAT(WireTexts(synth), testing::ElementsAre("B0 01 40", "E0 7F 3F"));
  synth.Clear();
}

bool VelvixOnJack::InDialog(RunningVelvix& velvix, const std::string& item,
                            const std::function<void(DialogDriver&)>& steps) {
  bool cameUp = false;
  // Set up before Choose, and read right after it: a dialog that opens later counts as none.
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& driver) {
    cameUp = true;
    steps(driver);
    if (driver.IsOpen()) {
      driver.Dialog()->reject();
    }
  });
  EXPECT_TRUE(velvix.Choose(item)) << item;
  return cameUp;
}

std::unique_ptr<JackMidiReceiver> VelvixOnJack::AddSynth(const std::string& name) {
  auto synth = std::make_unique<JackMidiReceiver>(name);
  EXPECT_TRUE(synth->Ready()) << synth->Problem();
  return synth;
}

bool VelvixOnJack::Heard(const JackMidiReceiver& synth, std::size_t count) {
  return RunningVelvix::WaitUntil([&] { return synth.Received().size() >= count; });
}

void VelvixOnJack::RunFor(std::chrono::milliseconds time) {
  // The condition is never true, so the wait lasts its whole timeout.
  [[maybe_unused]] const bool never =
      RunningVelvix::WaitUntil([] { return false; }, static_cast<int>(time.count()));
}

bool VelvixOnJack::RestartServer() {
  restarted_ = std::make_unique<JackServer>(server_.Name());
  EXPECT_TRUE(restarted_->Running()) << restarted_->Problem();
  return restarted_->Running();
}

std::vector<std::string> WireTexts(const JackMidiReceiver& receiver) {
  std::vector<std::string> texts;
  for (const auto& bytes : receiver.Received()) {
    texts.push_back(WireText(bytes));
  }
  return texts;
}
