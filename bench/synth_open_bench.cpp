// How long the built-in synth takes from being chosen to its first sound, for each SoundFont
// given: the open (FluidSynth's library loaded at the first, the SoundFont read, the audio
// started), then a Note On to the first sound at a JACK listener. The synth is the real one,
// through the MIDI output driver as the program calls it, on a JACK server of the benchmark's
// own (dummy backend, 48000 Hz, 128 frames a period, as the tests use).
//
//   velvix_bench_synth_open [--rounds N] [--cold] [SOUNDFONT...]
//
// Without SoundFonts: fluid-soundfont-gm's FluidR3_GM and timgm6mb-soundfont's TimGM6mb; ten
// rounds each. --cold drops each SoundFont from the page cache before each open, as after a
// reboot.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/audio_ear.h"
#include "platform/mm/midi/midi_out_driver.h"
#include "platform/mm/midi/midi_synth_device.h"
#include "tests/support/jack_server.h"
#include "tests/support/scoped_env_var.h"

namespace {

using Clock = AudioEar::Clock;

constexpr std::uint32_t kNoteOn = 0x00643C90;  // middle C on channel 1, the piano

struct Options {
  int rounds = 10;
  bool cold = false;
  std::vector<std::string> soundFonts;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      options.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--cold") == 0) {
      options.cold = true;
    } else {
      options.soundFonts.emplace_back(argv[i]);
    }
  }
  if (options.soundFonts.empty()) {
    options.soundFonts = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                          "/usr/share/sounds/sf2/TimGM6mb.sf2"};
  }
  return options;
}

void DropFromPageCache(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
}

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

struct Round {
  double openMs = 0;
  double soundMs = 0;  // from the Note On
};

bool Measure(mm::MidiOutDriver& driver, AudioEar& ear, Round& round) {
  HMIDIOUT out = 0;
  const Clock::time_point chosen = Clock::now();
  const MMRESULT opened = driver.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL);
  const Clock::time_point open = Clock::now();
  if (opened != MMSYSERR_NOERROR) {
    std::string text;
    driver.midiOutGetErrorText(opened, text);
    std::fprintf(stderr, "the synth did not open: %s\n", text.c_str());
    return false;
  }
  // The synth has connected itself to the playback ports; the ear listens beside them.
  const bool listening = ear.ListenTo("Velvix synth:left");
  ear.Clear();
  const Clock::time_point played = Clock::now();
  driver.midiOutShortMsg(out, kNoteOn);
  Clock::time_point heard;
  const bool sounded = listening && ear.WaitForSound(heard, std::chrono::seconds(5));
  driver.midiOutReset(out);
  driver.midiOutClose(out);
  if (!sounded) {
    std::fprintf(stderr, "no sound reached the listener\n");
    return false;
  }
  round = {Ms(open - chosen), Ms(heard - played)};
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  JackServer server;
  if (!server.Running()) {
    std::fprintf(stderr, "no JACK server: %s\n", server.Problem().c_str());
    return 1;
  }
  ScopedEnvVar midiApi("VELVIX_MIDI_API", "jack");
  ScopedEnvVar audio("VELVIX_SYNTH_AUDIO", std::nullopt);  // JACK, as it runs
  AudioEar ear;
  mm::MidiOutDriver driver(std::make_unique<mm::MidiSynthDevice>());
  if (!ear.Ready() || driver.midiOutGetNumDevs() != 1) {
    std::fprintf(stderr, "the listener or the synth is missing\n");
    return 1;
  }
  std::printf(
      "Built-in synth, from the open to the first sound: JACK dummy backend, 48000 Hz, 128 "
      "frames a period; %d rounds a SoundFont, %s page cache.\n\n",
      options.rounds, options.cold ? "cold" : "warm");
  std::printf("%-40s %16s %16s %16s %16s\n", "SoundFont", "first open (ms)", "open median",
              "open max", "note->sound med");
  for (const std::string& soundFont : options.soundFonts) {
    ScopedEnvVar chosen("VELVIX_SOUNDFONT", soundFont);
    std::vector<double> opens;
    std::vector<double> sounds;
    for (int i = 0; i < options.rounds; ++i) {
      if (options.cold) {
        DropFromPageCache(soundFont);
      }
      Round round;
      if (!Measure(driver, ear, round)) {
        return 1;
      }
      opens.push_back(round.openMs);
      sounds.push_back(round.soundMs);
    }
    std::printf("%-40s %16.1f %16.1f %16.1f %16.1f\n", soundFont.c_str(), opens.front(),
                Median(opens), *std::max_element(opens.begin(), opens.end()), Median(sounds));
  }
  return 0;
}
