#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mm/midi/midi_api_choice.h"
#include "platform/mm/midi_out_system.h"

namespace mm {

class MidiBackend;
class MidiOutput;
class MidiSynthDevice;

// MIDI output devices on RtMidi, over the ALSA sequencer or a running JACK server (see
// MidiBackend). Device k is the k-th destination of the list taken by the last GetNumDevs, found
// again by name when it is opened; MIDI_MAPPER is Velvix's virtual port "Velvix". Called from one
// thread; nothing of RtMidi's escapes from here, exceptions included.
//
// Given the built-in synth, the driver lists it after the destinations, as device n where n
// destinations were counted.
class MidiOutDriver : public MidiOutSystem {
 public:
  MidiOutDriver();
  explicit MidiOutDriver(std::unique_ptr<MidiSynthDevice> synth);
  ~MidiOutDriver() override;
  MidiOutDriver(const MidiOutDriver&) = delete;
  MidiOutDriver& operator=(const MidiOutDriver&) = delete;

  std::uint16_t midiOutGetNumDevs() override;
  MMRESULT midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) override;
  MMRESULT midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                       std::uintptr_t instance, std::uint32_t flags) override;
  // Sends the bytes MIDI 1.0 defines for the status byte; a status below 0x80 or a system
  // exclusive start is refused, never sent.
  MMRESULT midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) override;
  MMRESULT midiOutReset(HMIDIOUT midiOut) override;
  MMRESULT midiOutClose(HMIDIOUT midiOut) override;
  MMRESULT midiOutGetErrorText(MMRESULT code, std::string& text) override;

 private:
  // The MIDI system, connected on first need and again after it was lost or never found, so a
  // server started after Velvix is found by the next count or open. Not again while an output
  // of a stopped system is open (libjack frees its clients at the next connect; see
  // JackMidiSystem).
  MidiBackend* Backend();
  std::uint16_t CountDestinations();
  bool IsSynth(std::uint16_t deviceId) const;
  bool AnyOutputStopped() const;
  MMRESULT OpenOutput(std::uint16_t deviceId, std::unique_ptr<MidiOutput>& output);
  bool IsOpen(const std::string& destination) const;
  MidiOutput* Find(HMIDIOUT midiOut) const;
  HMIDIOUT FreeHandle() const;

  MidiApiChoice choice_;
  std::unique_ptr<MidiSynthDevice> synth_;
  std::unique_ptr<MidiBackend> backend_;
  std::vector<std::string> devices_;  // the last count's destinations, by name
  std::map<HMIDIOUT, std::unique_ptr<MidiOutput>> outputs_;
  HMIDIOUT lastHandle_ = 0;
};

}  // namespace mm
