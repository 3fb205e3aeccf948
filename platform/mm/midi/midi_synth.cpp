#include "platform/mm/midi/midi_synth.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/mm/midi/midi_jack_system.h"
#include "platform/mm/midi/midi_synth_errors.h"
#include "platform/mm/midi/midi_synth_library.h"

namespace mm {

namespace {

// The rate of PipeWire and of most JACK servers, so that neither resamples, and FluidSynth's JACK
// driver need not switch the synth to the server's rate.
constexpr double kSampleRate = 48000;
// The audio buffer of the drivers that have one of their own (ALSA, PulseAudio, PipeWire):
// three periods of 128 frames, 8 ms. JACK plays with the server's buffer.
constexpr int kPeriodSize = 128;
constexpr int kPeriods = 3;
// FluidSynth's own gain is 0.2, which leaves a single note of Debian's GM SoundFont (FluidR3_GM)
// at -23 dBFS, quiet beside other synths. 1.4 brings a fortissimo note to -6 dBFS, and a
// fortissimo triad to just below full scale, where the samples would be clipped. The sound's
// gain is in dB against it.
constexpr double kGain = 1.4;
constexpr const char* kJackClientName = "Velvix synth";
constexpr const char* kSoundCards = "/dev/snd";

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string joined;
  for (const std::string& part : parts) {
    joined += (joined.empty() ? "" : separator) + part;
  }
  return joined;
}

std::string Described(const SoundFontChoice& soundFont) {
  return soundFont.path +
         (soundFont.source == SoundFontChoice::Source::Environment ? " (VELVIX_SOUNDFONT)" : "");
}

// Whether the file can be read: Debian's default missing is no GM SoundFont installed at all.
MMRESULT CheckReadable(const SoundFontChoice& soundFont, std::string& detail) {
  if (::access(soundFont.path.c_str(), R_OK) == 0) {
    return MMSYSERR_NOERROR;
  }
  if (soundFont.source == SoundFontChoice::Source::Default && errno == ENOENT) {
    return MIDIERR_NOSOUNDFONT;
  }
  detail = Described(soundFont) + ": " + std::strerror(errno);
  return MIDIERR_BADSOUNDFONT;
}

std::string ErrorOr(const char* otherwise) {
  std::string error = FluidLibrary::TakeError();
  return error.empty() ? otherwise : error;
}

// Whether the SoundFont is there and is one, before anything starts.
MMRESULT CheckSoundFontFile(const FluidLibrary& library, const SoundFontChoice& soundFont,
                            std::string& detail) {
  if (const MMRESULT result = CheckReadable(soundFont, detail); result != MMSYSERR_NOERROR) {
    return result;
  }
  const bool isSoundFont = library.fluid_is_soundfont(soundFont.path.c_str()) != 0;
  FluidLibrary::TakeError();  // what FluidSynth found in the file's first bytes
  if (!isSoundFont) {
    detail = Described(soundFont) + ": not a SoundFont";
    return MIDIERR_BADSOUNDFONT;
  }
  return MMSYSERR_NOERROR;
}

void CollectOption(void* options, const char* /*name*/, const char* option) {
  static_cast<std::vector<std::string>*>(options)->emplace_back(option);
}

}  // namespace

MMRESULT MidiSynth::Open(const Setup& setup, std::unique_ptr<MidiSynth>& synth,
                         std::string& detail) {
  const FluidLibrary* library = FluidLibrary::Load(detail);
  if (library == nullptr) {
    return MIDIERR_NOSYNTH;
  }
  if (const MMRESULT result = CheckSoundFontFile(*library, setup.soundFont, detail);
      result != MMSYSERR_NOERROR) {
    return result;
  }
  std::unique_ptr<MidiSynth> opened = Create(*library);
  if (opened == nullptr) {
    return MMSYSERR_NOMEM;
  }
  opened->ApplyGainAndEffects(setup.sound);
  if (const MMRESULT result = opened->StartAudio(setup, detail); result != MMSYSERR_NOERROR) {
    return result;
  }
  if (const MMRESULT result = opened->LoadSoundFont(setup.soundFont, detail);
      result != MMSYSERR_NOERROR) {
    return result;
  }
  synth = std::move(opened);
  return MMSYSERR_NOERROR;
}

MMRESULT MidiSynth::CheckSoundFont(const SoundFontChoice& soundFont, std::string& detail) {
  std::string libraryMissing;
  const FluidLibrary* library = FluidLibrary::Load(libraryMissing);
  return library != nullptr ? CheckSoundFontFile(*library, soundFont, detail)
                            : CheckReadable(soundFont, detail);
}

std::unique_ptr<MidiSynth> MidiSynth::Create(const FluidLibrary& library) {
  fluid_settings_t* settings = library.new_fluid_settings();
  if (settings == nullptr) {
    return nullptr;
  }
  // Only the samples of the instruments in use are read, so that a large SoundFont opens
  // quickly; an instrument chosen later is read when its Program Change comes.
  library.fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  library.fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
  fluid_synth_t* synth = library.new_fluid_synth(settings);
  if (synth == nullptr) {
    library.delete_fluid_settings(settings);
    return nullptr;
  }
  return std::unique_ptr<MidiSynth>(new MidiSynth(library, settings, synth));
}

MidiSynth::MidiSynth(const FluidLibrary& library, fluid_settings_t* settings, fluid_synth_t* synth)
    : library_(library), settings_(settings), synth_(synth) {}

MidiSynth::~MidiSynth() {
  if (gone_) {
    gone_();
  }
  recording_.reset();
  if (audio_ != nullptr) {
    library_.delete_fluid_audio_driver(audio_);
  }
  library_.delete_fluid_synth(synth_);
  library_.delete_fluid_settings(settings_);
}

MMRESULT MidiSynth::StartAudio(const Setup& setup, std::string& detail) {
  std::vector<std::string> available;
  library_.fluid_settings_foreach_option(settings_, "audio.driver", &available, &CollectOption);
  if (setup.forcedAudio) {
    const std::string& driver = setup.forcedAudio->driver;
    std::string why;
    // A file is written here, whatever drivers FluidSynth has.
    if (driver != "file" &&
        std::find(available.begin(), available.end(), driver) == available.end()) {
      why = "FluidSynth has no such driver, only " + Joined(available, ", ");
    } else if (TryAudio(*setup.forcedAudio, setup.jackAllowed, why)) {
      return MMSYSERR_NOERROR;
    }
    detail = driver + " (VELVIX_SYNTH_AUDIO): " + why;
    return MIDIERR_NOAUDIO;
  }
  std::vector<std::string> failures;
  for (const SynthAudio& audio : AutomaticSynthAudio(available)) {
    std::string why;
    // Without a sound card ALSA could only reach the sound servers tried before it, and trying
    // fills the terminal with its complaints.
    if (audio.driver == "alsa" && ::access(kSoundCards, F_OK) != 0) {
      failures.push_back(audio.driver + ": no sound card (" + kSoundCards + ")");
      continue;
    }
    if (TryAudio(audio, setup.jackAllowed, why)) {
      return MMSYSERR_NOERROR;
    }
    failures.push_back(audio.driver + ": " + why);
  }
  detail = failures.empty() ? "FluidSynth has none of the drivers jack, pipewire, pulseaudio, alsa"
                            : Joined(failures, "; ");
  return MIDIERR_NOAUDIO;
}

bool MidiSynth::TryAudio(const SynthAudio& audio, bool jackAllowed, std::string& why) {
  if (audio.driver == "file") {
    return StartRecording(audio.file, why);
  }
  std::shared_ptr<JackMidiSystem> jack;
  if (audio.driver == "jack") {
    // FluidSynth's JACK driver starts a server when none runs; the synth only joins one, and
    // learns from the watch when it goes.
    jack = jackAllowed ? JackMidiSystem::Connect() : nullptr;
    if (jack == nullptr) {
      why = jackAllowed ? "no JACK server runs" : "the JACK server has stopped";
      return false;
    }
  }
  library_.fluid_settings_setstr(settings_, "audio.driver", audio.driver.c_str());
  library_.fluid_settings_setint(settings_, "audio.period-size", kPeriodSize);
  library_.fluid_settings_setint(settings_, "audio.periods", kPeriods);
  library_.fluid_settings_setstr(settings_, "audio.jack.id", kJackClientName);
  library_.fluid_settings_setint(settings_, "audio.jack.autoconnect", 1);
  FluidLibrary::TakeError();
  audio_ = library_.new_fluid_audio_driver(settings_, synth_);
  if (audio_ == nullptr) {
    why = ErrorOr("the driver did not start");
    return false;
  }
  audioDriver_ = audio.driver;
  jack_ = std::move(jack);
  return true;
}

// FluidSynth's own file driver writes the header only when it closes, so that the file cannot be
// read while it grows, and it ends with the last note cut off; the recording does both.
bool MidiSynth::StartRecording(const std::string& path, std::string& why) {
  recording_ = SynthRecording::Start(
      path, static_cast<int>(kSampleRate),
      [this](std::int16_t* frames, std::size_t count) {
        library_.fluid_synth_write_s16(synth_, static_cast<int>(count), frames, 0,
                                       kRecordingChannels, frames, 1, kRecordingChannels);
      },
      why);
  if (recording_ == nullptr) {
    return false;
  }
  audioDriver_ = "file";
  return true;
}

MMRESULT MidiSynth::LoadSoundFont(const SoundFontChoice& soundFont, std::string& detail) {
  FluidLibrary::TakeError();
  const int id = library_.fluid_synth_sfload(synth_, soundFont.path.c_str(), 1);
  if (id == FLUID_FAILED) {
    detail = Described(soundFont) + ": " + ErrorOr("FluidSynth could not read it");
    return MIDIERR_BADSOUNDFONT;
  }
  soundFontId_ = id;
  soundFontPath_ = soundFont.path;
  return MMSYSERR_NOERROR;
}

void MidiSynth::ApplyGainAndEffects(const SynthSound& sound) {
  const int gain = std::clamp(sound.gain, SYNTH_GAIN_MIN, SYNTH_GAIN_MAX);
  library_.fluid_synth_set_gain(synth_, static_cast<float>(kGain * std::pow(10.0, gain / 20.0)));
  // -1: every group of effects, which is the one group a synth has here.
  library_.fluid_synth_reverb_on(synth_, -1, sound.reverb ? 1 : 0);
  library_.fluid_synth_chorus_on(synth_, -1, sound.chorus ? 1 : 0);
}

// The new SoundFont goes on top of the old one, which goes once the new one has loaded: the
// channels take their programs from it then, and the notes sounding end on the old samples.
MMRESULT MidiSynth::ChangeSoundFont(const SoundFontChoice& soundFont, std::string& detail) {
  if (soundFont.path == soundFontPath_) {
    return MMSYSERR_NOERROR;
  }
  if (const MMRESULT result = CheckSoundFontFile(library_, soundFont, detail);
      result != MMSYSERR_NOERROR) {
    return result;
  }
  const std::optional<int> old = soundFontId_;
  if (const MMRESULT result = LoadSoundFont(soundFont, detail); result != MMSYSERR_NOERROR) {
    return result;
  }
  if (old) {
    library_.fluid_synth_sfunload(synth_, *old, 1);
  }
  return MMSYSERR_NOERROR;
}

bool MidiSynth::Stopped() const {
  return jack_ != nullptr && jack_->Stopped();
}

bool MidiSynth::Send(const MidiBytes& message) {
  const int channel = message.Status() & 0x0F;
  const int data1 = message.data[1];
  const int data2 = message.data[2];
  // FluidSynth's results are not a send's: a Note Off for a note that has already ended, for
  // one, "fails" there.
  switch (message.Status() & 0xF0) {
    case 0x80:
      library_.fluid_synth_noteoff(synth_, channel, data1);
      break;
    case 0x90:  // velocity 0 releases the note
      library_.fluid_synth_noteon(synth_, channel, data1, data2);
      break;
    case 0xA0:
      library_.fluid_synth_key_pressure(synth_, channel, data1, data2);
      break;
    case 0xB0:
      library_.fluid_synth_cc(synth_, channel, data1, data2);
      break;
    case 0xC0:
      library_.fluid_synth_program_change(synth_, channel, data1);
      break;
    case 0xD0:
      library_.fluid_synth_channel_pressure(synth_, channel, data1);
      break;
    case 0xE0:
      library_.fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7));
      break;
    default:
      if (message.Status() == 0xFF) {  // System Reset
        library_.fluid_synth_system_reset(synth_);
      }
      break;
  }
  return true;
}

}  // namespace mm
