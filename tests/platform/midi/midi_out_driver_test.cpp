// The driver's answers that come before any MIDI system is asked, so they hold on every machine.
#include "platform/mm/midi/midi_out_driver.h"

#include <gtest/gtest.h>

namespace {

// An open the driver must refuse because of its callback arguments; what serves only to label a
// failure.
struct OpenRow {
  const char* what;
  std::uintptr_t callback;
  std::uint32_t flags;
};

// The callback value and the callback type in the flags are each wrong alone, then together. A
// check of only one of them would let a row through.
constexpr OpenRow kRefusedOpens[] = {
    {"a callback", 0x1234, CALLBACK_NULL},
    {"a window callback", 0, 0x00010000},
    {"a function callback", 0, 0x00030000},
    {"both", 0x1234, 0x00030000},
};

class RefusedOpen : public testing::TestWithParam<OpenRow> {};

TEST_P(RefusedOpen, IsAnInvalidFlagAndLeavesNoHandle) {
  mm::MidiOutDriver driver;
  // The handle starts nonzero, so finding 0 afterwards shows that the refused open cleared it.
  HMIDIOUT handle = 0x1234;
  EXPECT_EQ(driver.midiOutOpen(&handle, MIDI_MAPPER, GetParam().callback, 0, GetParam().flags),
            MMSYSERR_INVALFLAG)
      << GetParam().what;
  EXPECT_EQ(handle, 0);
}

INSTANTIATE_TEST_SUITE_P(CallbackNullOnly, RefusedOpen, testing::ValuesIn(kRefusedOpens));

TEST(MidiOutDriver, OpenWithoutAPlaceForTheHandleIsAnInvalidParameter) {
  mm::MidiOutDriver driver;
  EXPECT_EQ(driver.midiOutOpen(nullptr, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
}

TEST(MidiOutDriver, DeviceBeyondTheListIsABadDeviceId) {
  mm::MidiOutDriver driver;
  HMIDIOUT handle = 0x1234;
  // This driver was given no synth and has not been asked for its device count, so even index 0
  // lies past the end of its list.
  EXPECT_EQ(driver.midiOutOpen(&handle, 0, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(handle, 0);
  MIDIOUTCAPS caps;
  EXPECT_EQ(driver.midiOutGetDevCaps(0, caps), MMSYSERR_BADDEVICEID);
}

TEST(MidiOutDriver, TheMapperIsTheVirtualPort) {
  mm::MidiOutDriver driver;
  MIDIOUTCAPS caps;
  ASSERT_EQ(driver.midiOutGetDevCaps(MIDI_MAPPER, caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.szPname, "Virtual port (Velvix)");
}

TEST(MidiOutDriver, HandlesNeverOpenedAreInvalid) {
  mm::MidiOutDriver driver;
  for (HMIDIOUT handle : {HMIDIOUT{0}, HMIDIOUT{1}, HMIDIOUT{0xFFFF}}) {
    SCOPED_TRACE(testing::Message() << "handle " << handle);
    // Status 90, key 3C and velocity 64 make a complete Note On, which leaves the handle as the
    // only reason to refuse it.
    EXPECT_EQ(driver.midiOutShortMsg(handle, 0x00643C90), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(driver.midiOutReset(handle), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(driver.midiOutClose(handle), MMSYSERR_INVALHANDLE);
  }
}

}  // namespace
