#pragma once

#include <cstdint>
#include <string>

#include "platform/mm/synth_system.h"
#include "platform/win/dialog.h"

// The record of field contents of the dialog "SYNTHSET", "Built-in Synth".
struct SynthContents {
  char SoundFont[4096];  // field 101: the sound's SoundFont, or Debian's default when none
  char Gain[8];          // field 103, "%d" dB
  std::uint16_t Reverb;  // check box 104
  std::uint16_t Chorus;  // check box 105
  char Note[4200];       // line 106: the SoundFont VELVIX_SOUNDFONT names instead, if any
};

// The contents the sound opens with, beside the SoundFont the environment names (empty: none);
// and what an OK writes back: Debian's default SoundFont as none, the gain's low 16 bits.
SynthContents ContentsOf(const SynthSound& sound, const std::string& soundFontOverride);
void ReadBack(const SynthContents& contents, SynthSound& sound);

// The dialog "SYNTHSET" on a record of its contents: "&Browse..." chooses the SoundFont with the
// desktop's file chooser, the gain is a number field from SYNTH_GAIN_MIN to SYNTH_GAIN_MAX, and
// OK checks the SoundFont first: a file that is no SoundFont is named in a box with why, and the
// dialog stays open on it.
class SynthDialog : public win::Dialog {
 public:
  SynthDialog(win::Window* owner, SynthContents& contents, SynthSystem& synth);

 protected:
  bool CanClose() override;

 private:
  static win::ResponseTable<SynthDialog> Responses();
  void Browse(win::Message& message);

  SynthSystem& synth_;
  win::Edit soundFont_;
  win::Edit gain_;
  win::CheckBox reverb_;
  win::CheckBox chorus_;
  win::Static note_;
};

// Runs "SYNTHSET" owned by owner on the sound; on OK the sound changes in place and the synth
// takes it at once (under the busy cursor: a SoundFont loads), a failure shown in a box. False
// after a cancel.
bool EditSynthSound(win::Window* owner, SynthSound& sound, SynthSystem& synth);

// Shows a failure of the built-in synth's sound: its text, or "Unknown Error %04Xh".
void ReportSynthError(win::HWND owner, const SynthSystem& synth, MMRESULT code);
