#pragma once

#include <fluidsynth/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/mm/midi/midi_sink.h"
#include "platform/mm/midi/midi_synth_recording.h"
#include "platform/mm/midi/midi_synth_setup.h"
#include "platform/mm/mm_result.h"
#include "platform/mm/synth_system.h"

namespace mm {

struct FluidLibrary;
class JackMidiSystem;

// FluidSynth playing a General MIDI SoundFont through one of its audio drivers, or recorded to a
// WAV file (SynthRecording): the sound of the built-in synth. FluidSynth renders on the audio
// driver's or the recording's thread and takes the messages from any other.
class MidiSynth final : public MidiSink {
 public:
  struct Setup {
    SoundFontChoice soundFont;
    std::optional<SynthAudio> forcedAudio;  // else the automatic choice
    bool jackAllowed = true;                // false keeps every JACK client closed
    SynthSound sound;                       // its gain, reverb and chorus (not its SoundFont)
  };

  // A synth that sounds, or a code of midi_synth_errors.h and what the open found in detail.
  // The SoundFont is checked before the audio starts and loaded after, so that a failure comes
  // quickly and the sound is there as soon as the SoundFont is.
  static MMRESULT Open(const Setup& setup, std::unique_ptr<MidiSynth>& synth, std::string& detail);
  // Whether the file is there and is a SoundFont, as an open checks it first: 0, or the code
  // and what was found in detail. Where FluidSynth's library is missing, whether it can be read.
  static MMRESULT CheckSoundFont(const SoundFontChoice& soundFont, std::string& detail);
  // Stops the audio before the synth goes, so that no audio callback meets a deleted synth; a
  // recording first renders the release of what still sounds.
  ~MidiSynth() override;
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Whether the JACK server the synth sounds through has gone; never so on another driver.
  bool Stopped() const override;
  // Plays a message. Every short message is taken; those a synth has no use for (clock,
  // transport) change nothing.
  bool Send(const MidiBytes& message) override;

  // The FluidSynth driver the synth sounds through: "jack", "pulseaudio", "alsa", "file" ...
  const std::string& AudioDriver() const { return audioDriver_; }

  // The sound's gain, reverb and chorus, at once, for what sounds now and what comes.
  void ApplyGainAndEffects(const SynthSound& sound);
  // Plays from soundFont from now on, the notes sounding and the programs chosen taken over; a
  // SoundFont that does not load leaves the one the synth has. Nothing happens for the same file.
  MMRESULT ChangeSoundFont(const SoundFontChoice& soundFont, std::string& detail);
  // Called when the synth goes, before any of it does.
  void WhenGone(std::function<void()> gone) { gone_ = std::move(gone); }

 private:
  // A synth with no audio and no SoundFont yet, or null when FluidSynth has no memory for one.
  static std::unique_ptr<MidiSynth> Create(const FluidLibrary& library);
  MidiSynth(const FluidLibrary& library, fluid_settings_t* settings, fluid_synth_t* synth);
  MMRESULT StartAudio(const Setup& setup, std::string& detail);
  bool TryAudio(const SynthAudio& audio, bool jackAllowed, std::string& why);
  bool StartRecording(const std::string& path, std::string& why);
  MMRESULT LoadSoundFont(const SoundFontChoice& soundFont, std::string& detail);

  const FluidLibrary& library_;
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  fluid_audio_driver_t* audio_ = nullptr;
  std::unique_ptr<SynthRecording> recording_;  // instead of audio_, for "file"
  std::string audioDriver_;
  std::shared_ptr<JackMidiSystem> jack_;  // the server it sounds through, if JACK
  std::optional<int> soundFontId_;        // FluidSynth's id of the SoundFont loaded
  std::string soundFontPath_;
  std::function<void()> gone_;
};

}  // namespace mm
