/*
 * Opens the built-in synth from the environment and the stored sound, and hands later sound
 * changes to the synth while it plays. When an open, a sound change or a SoundFont check fails,
 * its detail is kept in detail_, from which ErrorText builds the message.
 */
#include "platform/mm/midi/midi_synth_device.h"

#include <cstdlib>

#include "platform/mm/midi/midi_output.h"
#include "platform/mm/midi/midi_synth.h"
#include "platform/mm/midi/midi_synth_errors.h"

namespace mm {

namespace {

constexpr const char* kSoundFontVariable = "VELVIX_SOUNDFONT";

}  // namespace

MMRESULT MidiSynthDevice::Open(bool jackAllowed, std::unique_ptr<MidiOutput>& output) {
  const MidiSynth::Setup setup{SoundFont(), ParseSynthAudio(std::getenv("VELVIX_SYNTH_AUDIO")),
                               jackAllowed, sound_};
  std::unique_ptr<MidiSynth> synth;
  std::string detail;
  if (const MMRESULT result = MidiSynth::Open(setup, synth, detail); result != MMSYSERR_NOERROR) {
    detail_ = detail;
    return result;
  }
  // The output owns the synth; the device hears when it goes, as the output closes.
  playing_ = synth.get();
  // The callback holds this, so the device must outlive the output it opened.
  synth->WhenGone([this] { playing_ = nullptr; });
  output = std::make_unique<MidiOutput>(std::move(synth), kName);
  return MMSYSERR_NOERROR;
}

MMRESULT MidiSynthDevice::SetSound(const SynthSound& sound) {
  // Kept first, so that a later open uses it even with no synth playing now, or when the SoundFont
  // change below fails.
  sound_ = sound;
  if (playing_ == nullptr) {
    return MMSYSERR_NOERROR;
  }
  playing_->ApplyGainAndEffects(sound_);
  std::string detail;
  const MMRESULT result = playing_->ChangeSoundFont(SoundFont(), detail);
  if (result != MMSYSERR_NOERROR) {
    detail_ = detail;
  }
  return result;
}

MMRESULT MidiSynthDevice::CheckSoundFont(const std::string& path) {
  std::string detail;
  // Marked as the sound's own choice, a missing file gives MIDIERR_BADSOUNDFONT with its path, not
  // MIDIERR_NOSOUNDFONT, which is for the default.
  const MMRESULT result = MidiSynth::CheckSoundFont({path, SoundFontChoice::Source::Sound}, detail);
  if (result != MMSYSERR_NOERROR) {
    detail_ = detail;
  }
  return result;
}

std::string MidiSynthDevice::SoundFontOverride() const {
  const char* named = std::getenv(kSoundFontVariable);
  return named != nullptr ? named : "";
}

SoundFontChoice MidiSynthDevice::SoundFont() const {
  return ParseSoundFontChoice(std::getenv(kSoundFontVariable), sound_.soundFont);
}

bool MidiSynthDevice::ErrorText(MMRESULT code, std::string& text) const {
  std::optional<std::string> known = SynthErrorText(code, detail_);
  if (!known) {
    return false;
  }
  text = std::move(*known);
  return true;
}

}  // namespace mm
