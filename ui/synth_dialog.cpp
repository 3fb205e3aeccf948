/*
 * Lets the user edit the built-in synth's sound. EditSynthSound leads the way through: ContentsOf
 * turns the sound into a record of fixed-size fields, SynthDialog ties its controls to that
 * record, and after OK ReadBack puts the record into the sound, which SetSound hands to the synth.
 * The SoundFont is checked while the dialog is still open, so that a bad one can be corrected
 * there.
 */
#include "ui/synth_dialog.h"

#include <cstdio>
#include <memory>

#include "platform/win/file_dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/wait_cursor.h"
#include "ui/output_selection.h"
#include "ui/range_check.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

namespace {

constexpr const char* kCaption = "Built-in Synth";
constexpr const char* kSoundFontKinds = "SoundFonts (*.sf2 *.sf3 *.dls);;All files (*)";

// N is deduced from the array itself, so the bound is the field's real size. Longer text is cut to
// N - 1 bytes and still ends with a zero.
template <std::size_t N>
void Copy(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

// The field's SoundFont as the sound holds it: none for Debian's default.
std::string SoundFontOf(const std::string& field) {
  // Compared as text, so another path to the same file counts as a chosen SoundFont.
  return field == SYNTH_DEFAULT_SOUNDFONT ? "" : field;
}

}  // namespace

SynthContents ContentsOf(const SynthSound& sound, const std::string& soundFontOverride) {
  // The braces zero the whole record, which leaves Note an empty string when there is no override.
  SynthContents contents{};
  // The default is shown by its path, and SoundFontOf undoes that on the way back. Without the
  // pair, an OK with nothing changed would store the default as a chosen file.
  Copy(contents.SoundFont, sound.soundFont.empty() ? SYNTH_DEFAULT_SOUNDFONT : sound.soundFont);
  std::snprintf(contents.Gain, sizeof contents.Gain, "%d", sound.gain);
  contents.Reverb = sound.reverb ? win::BF_CHECKED : win::BF_UNCHECKED;
  contents.Chorus = sound.chorus ? win::BF_CHECKED : win::BF_UNCHECKED;
  if (!soundFontOverride.empty()) {
    Copy(contents.Note, "While VELVIX_SOUNDFONT is set, the synth plays\n" + soundFontOverride);
  }
  return contents;
}

void ReadBack(const SynthContents& contents, SynthSound& sound) {
  sound.soundFont = SoundFontOf(contents.SoundFont);
  // Text that ReadDecimal gets no number from becomes a gain of 0.
  sound.gain = static_cast<std::int16_t>(ReadDecimal(contents.Gain).value_or(0));
  sound.reverb = contents.Reverb == win::BF_CHECKED;
  sound.chorus = contents.Chorus == win::BF_CHECKED;
}

SynthDialog::SynthDialog(win::Window* owner, SynthContents& contents, SynthSystem& synth)
    : win::Dialog(owner, SynthTemplate()),
      synth_(synth),
      soundFont_(this, kSynthSoundFont, sizeof contents.SoundFont),
      gain_(this, kSynthGain, sizeof contents.Gain),
      reverb_(this, kSynthReverb),
      chorus_(this, kSynthChorus),
      note_(this, kSynthNote, sizeof contents.Note) {
  gain_.SetValidator(std::make_unique<RangeCheck>(SYNTH_GAIN_MIN, SYNTH_GAIN_MAX));
  TransferText(soundFont_, contents.SoundFont);
  TransferText(gain_, contents.Gain);
  TransferCheck(reverb_, contents.Reverb);
  TransferCheck(chorus_, contents.Chorus);
  TransferText(note_, contents.Note);
  Respond(*this, Responses());
}

win::ResponseTable<SynthDialog> SynthDialog::Responses() {
  static constexpr win::ResponseEntry<SynthDialog> table[] = {
      win::EvCommand(kSynthBrowse, &SynthDialog::Browse),
  };
  return table;
}

void SynthDialog::Browse(win::Message&) {
  win::OpenFileName file{"Choose a SoundFont", kSoundFontKinds, soundFont_.GetText()};
  if (win::GetOpenFileName(Handle(), file)) {
    soundFont_.SetText(file.File);
  }
}

// Debian's default is not checked: when it is missing, the open says what to install.
bool SynthDialog::CanClose() {
  // The base class's checks come first; when they refuse, the SoundFont is not looked at.
  if (!win::Dialog::CanClose()) {
    return false;
  }
  const std::string soundFont = SoundFontOf(soundFont_.GetText());
  if (soundFont.empty()) {
    return true;
  }
  const MMRESULT result = synth_.CheckSoundFont(soundFont);
  if (result == MMSYSERR_NOERROR) {
    return true;
  }
  ReportSynthError(Handle(), synth_, result);
  soundFont_.SetFocus();
  return false;
}

bool EditSynthSound(win::Window* owner, SynthSound& sound, SynthSystem& synth) {
  // The dialog works on this copy, so a cancel leaves sound untouched.
  SynthContents contents = ContentsOf(sound, synth.SoundFontOverride());
  SynthDialog dialog(owner, contents, synth);
  if (dialog.Execute() != win::IDOK) {
    return false;
  }
  ReadBack(contents, sound);
  // The lambda ends the busy cursor's life before the error box below can open.
  const MMRESULT result = [&] {
    const win::WaitCursor busy;
    return synth.SetSound(sound);
  }();
  // The sound keeps its new values even when the synth refuses them, and the caller still gets
  // true.
  if (result != MMSYSERR_NOERROR) {
    ReportSynthError(owner != nullptr ? owner->Handle() : 0, synth, result);
  }
  return true;
}

void ReportSynthError(win::HWND owner, const SynthSystem& synth, MMRESULT code) {
  std::string text;
  if (!synth.ErrorText(code, text)) {
    text = UnknownErrorText(code);
  }
  win::MessageBox(owner, text, kCaption, win::MB_ICONSTOP | win::MB_OK);
}
