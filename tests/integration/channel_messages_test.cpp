// Whatever win.ini holds, a mapping puts only channel messages on the wire: every event value 0
// to 255 with every channel value below, on axes and buttons, X to V, A to P and the hat, read
// from win.ini at start and played through the driver, the converter and RtMidi to a JACK peer.
// The six kinds send on the channel modulo 16; every other event sends nothing, as NONE does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "tests/integration/velvix_on_jack.h"

namespace {

using testing::ElementsAreArray;

// Channel values as win.ini holds them, each outside 1 to 16, and the channel nibble each gives:
// the 1-based value less one, its low byte, modulo 16.
struct ChannelValue {
  const char* text;
  unsigned nibble;
};
constexpr std::array<ChannelValue, 5> kChannels = {
    {{"-1", 0xE}, {"0", 0xF}, {"17", 0x0}, {"255", 0xE}, {"65535", 0xE}}};

// The controls a run maps, axes first: their win.ini prefixes. The hat's Left is kept out of them
// as the run's marker: each line of the joystick presses or lets it go, so that once its message
// is heard the driver has taken the line, and the next one cannot take its place.
constexpr std::size_t kAxes = 6;
constexpr std::array<const char*, 25> kSlots = {"X", "Y", "Z", "R", "U",    "V",    "A",   "B", "C",
                                                "D", "E", "F", "G", "H",    "I",    "J",   "K", "L",
                                                "M", "N", "O", "P", "HatU", "HatR", "HatD"};
constexpr const char* kMarker = "HatLmsg=0xb0\nHatLChn=16\nHatLData=119\nHatLup=0\nHatLdown=127\n";
constexpr const char* kMarkerDown = "BF 77 7F";
constexpr const char* kMarkerUp = "BF 77 00";

// The joystick's lines, "X Y BUTTONS Z R U V HAT", and the hat's directions as SDL counts them
// (1 up, 2 right, 4 down, 8 left). A run starts at rest; then the marker down; every axis at its
// top, every button down and the hat up; every axis at 0, every button up and the hat down and
// left; the hat right; the marker alone, whose press is then the last message of all.
constexpr const char* kAtRest = "32768 32768 0 32768 32768 32768 32768 0";
constexpr std::array<const char*, 5> kLines = {
    "32768 32768 0 32768 32768 32768 32768 8", "65535 65535 65535 65535 65535 65535 65535 1",
    "0 0 0 0 0 0 0 12", "0 0 0 0 0 0 0 2", "0 0 0 0 0 0 0 8"};

// One event value on one channel value, on one control.
struct Mapping {
  unsigned event;
  const ChannelValue* channel;
};

// A run maps five events, each on all five channel values: the first five mappings, one of each
// event, on the axes X to U, so that every event is played by an axis as well as by buttons.
std::vector<Mapping> MappingsOfRun(unsigned firstEvent) {
  std::vector<Mapping> mappings;
  const unsigned events = std::min(5u, 256 - firstEvent);
  for (unsigned i = 0; i < events; ++i) {
    mappings.push_back({firstEvent + i, &kChannels[(firstEvent / 5 + i) % kChannels.size()]});
  }
  for (unsigned i = 0; i < events; ++i) {
    for (unsigned c = 0; c < kChannels.size(); ++c) {
      if (&kChannels[c] != mappings[i].channel) {
        mappings.push_back({firstEvent + i, &kChannels[c]});
      }
    }
  }
  return mappings;
}

std::string Number(unsigned value) {
  return std::to_string(value);
}

// Every slot mapped, those without a mapping of the run to NONE, so that none keeps a default.
std::string WinIniOf(const std::vector<Mapping>& mappings) {
  std::string ini = "[Sondrik]\nPeriod=1\n";
  for (std::size_t slot = 0; slot < kSlots.size(); ++slot) {
    const std::string p = kSlots[slot];
    char event[8];
    std::snprintf(event, sizeof event, "0x%x", slot < mappings.size() ? mappings[slot].event : 0);
    const std::string channel = slot < mappings.size() ? mappings[slot].channel->text : "1";
    ini += p + "msg=" + event + "\n" + p + "Chn=" + channel + "\n" + p +
           "Data=" + Number(20 + slot) + "\n";
    ini += slot < kAxes ? p + "rev=0\n" : p + "up=5\n" + p + "down=100\n";
  }
  return ini + kMarker;
}

// A message of the kind, "%X%X" the status's two digits and "%02X" the control's number, with
// the value bytes as text: the kinds with a number, with one value byte, and Pitch Bend.
std::string Message(unsigned event, unsigned nibble, std::size_t slot, const char* value7,
                    const char* value14) {
  char text[16];
  if (event < 0xC0) {
    std::snprintf(text, sizeof text, "%X%X %02X %s", event >> 4, nibble,
                  static_cast<unsigned>(20 + slot), value7);
  } else {
    std::snprintf(text, sizeof text, "%X%X %s", event >> 4, nibble,
                  event < 0xE0 ? value7 : value14);
  }
  return text;
}

// What the run's lines make a JACK peer hear, in any order: each axis of a kind at its top and at
// 0 (X and Y first where they rest, as the capture starts), each button of a kind pressed and let
// go, and the marker.
std::vector<std::string> Expected(const std::vector<Mapping>& mappings) {
  std::vector<std::string> heard = {kMarkerDown, kMarkerUp, kMarkerDown, kMarkerUp, kMarkerDown};
  for (std::size_t slot = 0; slot < mappings.size(); ++slot) {
    const unsigned event = mappings[slot].event;
    if (event < 0x90 || event > 0xE0 || event % 16 != 0) {
      continue;
    }
    const unsigned nibble = mappings[slot].channel->nibble;
    if (slot < 2) {
      heard.push_back(Message(event, nibble, slot, "40", "00 40"));
    }
    if (slot < kAxes) {
      heard.push_back(Message(event, nibble, slot, "7F", "7F 7F"));
      heard.push_back(Message(event, nibble, slot, "00", "00 00"));
    } else {
      heard.push_back(Message(event, nibble, slot, "64", "64 00"));
      heard.push_back(Message(event, nibble, slot, "05", "05 00"));
    }
  }
  std::sort(heard.begin(), heard.end());
  return heard;
}

// The lines of the report at start: one for each channel outside 1 to 16, one for each event that
// is none of the seven.
std::size_t Reported(const std::vector<Mapping>& mappings) {
  return mappings.size() + std::count_if(mappings.begin(), mappings.end(), [](const Mapping& m) {
           return m.event != 0 && (m.event < 0x90 || m.event > 0xE0 || m.event % 16 != 0);
         });
}

// Every message from a mapping, and from the reset as Velvix closes: a channel message, and no
// byte of it a system message's.
bool OnlyChannelMessages(const JackMidiReceiver& synth) {
  const std::vector<JackMidiReceiver::Bytes> received = synth.Received();
  return std::all_of(received.begin(), received.end(), [](const auto& bytes) {
    return !bytes.empty() && bytes[0] >= 0x80 && bytes[0] <= 0xEF &&
           std::none_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b >= 0xF0; });
  });
}

// How many times the peer heard the marker.
std::size_t MarkerHeard(const JackMidiReceiver& synth) {
  const std::vector<std::string> texts = WireTexts(synth);
  return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [](const auto& text) {
    return text == kMarkerDown || text == kMarkerUp;
  }));
}

std::size_t LinesStarting(const std::string& text, const std::string& start) {
  std::size_t lines = 0;
  for (auto at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
    lines += at == 0 || text[at - 1] == '\n' ? 1 : 0;
  }
  return lines;
}

using ChannelMessages = VelvixOnJack;

TEST_F(ChannelMessages, EveryEventOnEveryChannelValueSendsAChannelMessageOfItsKindOrNothing) {
  auto synth = AddSynth("synth");
  for (unsigned firstEvent = 0; firstEvent < 256; firstEvent += 5) {
    const std::vector<Mapping> mappings = MappingsOfRun(firstEvent);
    SCOPED_TRACE("events " + Number(firstEvent) + " to " + Number(mappings.back().event));
    WriteWinIni(WinIniOf(mappings));
    SetJoystick(kAtRest);  // where the last run left it, the next one would start from
    synth->Clear();
    std::vector<std::string> heard;
    testing::internal::CaptureStderr();
    const int status = RunVelvix([&](RunningVelvix& velvix) {
      ASSERT_TRUE(velvix.Choose("synth:in"));
      ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
      ASSERT_TRUE(velvix.Choose("St&art"));
      for (std::size_t line = 0; line < kLines.size(); ++line) {
        SetJoystick(kLines[line]);
        ASSERT_TRUE(velvix.WaitUntil([&] { return MarkerHeard(*synth) == line + 1; }))
            << "line " << line << ": " << testing::PrintToString(WireTexts(*synth));
      }
      heard = WireTexts(*synth);
    });
    const std::string report = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0);
    std::sort(heard.begin(), heard.end());
    EXPECT_THAT(heard, ElementsAreArray(Expected(mappings)));
    EXPECT_TRUE(OnlyChannelMessages(*synth)) << testing::PrintToString(WireTexts(*synth));
    EXPECT_EQ(LinesStarting(report, "velvix: win.ini: "), Reported(mappings)) << report;
  }
}

}  // namespace
