/*
 * Checks the texts for MIDI error codes, first from the function that makes them and then through
 * the driver's call. Tables feed the tests: codes that have a text, the forced systems that change
 * the text for an unreachable one, and codes that have none. The function answers an unknown code
 * with a null pointer, which the driver turns into an error code of its own.
 */
#include "platform/mm/midi/midi_error_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mm/joystick_system.h"
#include "platform/mm/midi/midi_out_driver.h"

namespace {

using mm::MidiApiChoice;

// Every code the MIDI output gives, and what its text must say.
struct KnownRow {
  // The text need only contain the words in says, so its remaining wording may change freely.
  MMRESULT code;
  const char* says;
};

constexpr KnownRow kKnownRows[] = {
    {MMSYSERR_NOERROR, "succeeded"},
    {MMSYSERR_ERROR, "unexpected error"},
    {MMSYSERR_BADDEVICEID, "no MIDI output device with this number"},
    {MMSYSERR_ALLOCATED, "already open"},
    {MMSYSERR_INVALHANDLE, "handle is not open"},
    {MMSYSERR_NODRIVER, "Neither the ALSA sequencer nor a JACK server could be reached"},
    {MMSYSERR_NOMEM, "not enough memory"},
    {MMSYSERR_BADERRNUM, "no text for this MIDI error number"},
    {MMSYSERR_INVALFLAG, "without a callback"},
    {MMSYSERR_INVALPARAM, "does not take"},
    {MIDIERR_NOTREADY, "JACK server has stopped"},
    {MIDIERR_NODEVICE, "no longer connected"},
};

class KnownErrorText : public testing::TestWithParam<KnownRow> {};

TEST_P(KnownErrorText, SaysWhatWentWrong) {
  // The text may be null, and a std::string must not be made from a null pointer; an empty one
  // stands in, so a missing text fails the check and does not crash the test.
  const char* text = mm::MidiErrorText(GetParam().code, MidiApiChoice::Automatic);
  EXPECT_NE(std::string(text != nullptr ? text : "").find(GetParam().says), std::string::npos)
      << "code " << GetParam().code << ": " << (text != nullptr ? text : "no text");
}

INSTANTIATE_TEST_SUITE_P(EveryCodeGiven, KnownErrorText, testing::ValuesIn(kKnownRows));

// A forced MIDI system is named in the text for an unreachable one.
struct ForcedRow {
  MidiApiChoice choice;
  const char* says;
};

constexpr ForcedRow kForcedRows[] = {
    {MidiApiChoice::Alsa, "The ALSA sequencer could not be reached (VELVIX_MIDI_API=alsa"},
    {MidiApiChoice::Jack, "No JACK server could be reached (VELVIX_MIDI_API=jack"},
};

class ForcedSystemText : public testing::TestWithParam<ForcedRow> {};

TEST_P(ForcedSystemText, NamesTheForcedSystem) {
  // rfind with position 0 looks at the beginning alone, so the result 0 means that the text starts
  // with these words.
  EXPECT_EQ(std::string(mm::MidiErrorText(MMSYSERR_NODRIVER, GetParam().choice))
                .rfind(GetParam().says, 0),
            0u);
}

INSTANTIATE_TEST_SUITE_P(VelvixMidiApi, ForcedSystemText, testing::ValuesIn(kForcedRows));

// The joystick errors are here because they are of the same MMRESULT type, though the MIDI output
// gives no text for them.
constexpr MMRESULT kUnknownCodes[] = {12, 63, MIDIERR_BASE, JOYERR_PARMS, JOYERR_UNPLUGGED, 0xFFFF};

class UnknownErrorText : public testing::TestWithParam<MMRESULT> {};

TEST_P(UnknownErrorText, HasNone) {
  EXPECT_EQ(mm::MidiErrorText(GetParam(), MidiApiChoice::Automatic), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CodesNeverGiven, UnknownErrorText, testing::ValuesIn(kUnknownCodes));

TEST(DriverErrorText, AnswersBadErrNumAndLeavesTheTextForAnUnknownCode) {
  mm::MidiOutDriver driver;
  std::string text = "before";
  // The text is filled beforehand to show that a refused code does not empty or overwrite it.
  EXPECT_EQ(driver.midiOutGetErrorText(JOYERR_UNPLUGGED, text), MMSYSERR_BADERRNUM);
  EXPECT_EQ(text, "before");
  EXPECT_EQ(driver.midiOutGetErrorText(MIDIERR_NODEVICE, text), MMSYSERR_NOERROR);
  EXPECT_EQ(text, mm::MidiErrorText(MIDIERR_NODEVICE, MidiApiChoice::Automatic));
}

}  // namespace
