// The MIDI output driver against a real JACK server of the test's own (dummy backend), with
// JACK clients of the test as the synths it sends to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/midi_encoding.h"
#include "platform/mm/midi/midi_out_driver.h"
#include "tests/platform/midi/reset_wire_texts.h"
#include "tests/platform/midi/wire_text.h"
#include "tests/support/jack_midi_receiver.h"
#include "tests/support/jack_server.h"
#include "tests/support/scoped_env_var.h"

namespace {

using namespace std::chrono_literals;

// F_OK asks whether the device node exists, not whether it may be opened, so a sequencer without
// access rights counts as here too.
bool AlsaSequencerHere() {
  return ::access("/dev/snd/seq", F_OK) == 0;
}

// One text for each event in the order received, such as "90 3C 64", so that a failed comparison
// shows the bytes.
std::vector<std::string> WireTexts(const JackMidiReceiver& receiver) {
  std::vector<std::string> texts;
  for (const auto& bytes : receiver.Received()) {
    texts.push_back(WireText(bytes));
  }
  return texts;
}

// Sends one message and gives all the synth has heard once it has heard something.
std::vector<std::string> SendAndHear(mm::MidiOutDriver& driver, HMIDIOUT out, std::uint32_t message,
                                     const JackMidiReceiver& synth) {
  // The wait ends with the first event and the result holds everything heard so far, so the synth
  // must have heard nothing before the call. A stray earlier message would then stand first in the
  // result and fail the caller's comparison.
  EXPECT_EQ(driver.midiOutShortMsg(out, message), MMSYSERR_NOERROR);
  EXPECT_TRUE(synth.WaitForEvents(1));
  return WireTexts(synth);
}

// For codes that have a text; one without fails the check here.
std::string ErrorText(mm::MidiOutDriver& driver, MMRESULT code) {
  std::string text;
  EXPECT_EQ(driver.midiOutGetErrorText(code, text), MMSYSERR_NOERROR) << "code " << code;
  return text;
}

// A running server, VELVIX_MIDI_API=jack and the driver, destroyed in the reverse order.
class JackMidiOutput : public testing::Test {
 protected:
  // GoogleTest does not run the test body after a skip or a fatal failure in here, so the tests
  // can take a running server for granted.
  void SetUp() override {
    if (server_.JackdMissing()) {
      GTEST_SKIP() << server_.Problem();
    }
    ASSERT_TRUE(server_.Running()) << server_.Problem();
  }

  // A synth of the test's own whose input is a destination.
  std::unique_ptr<JackMidiReceiver> AddSynth(const std::string& name) {
    // The caller owns the synth. As a local of the test it goes before the fixture's driver and
    // server do, and a test can drop it earlier to make a destination vanish.
    auto synth = std::make_unique<JackMidiReceiver>(name);
    EXPECT_TRUE(synth->Ready()) << synth->Problem();
    return synth;
  }

  // The device id that the driver's list gives the synth's input.
  std::uint16_t DeviceOf(const JackMidiReceiver& synth) {
    // The count comes first because it takes the list that the ids refer to.
    const std::uint16_t count = driver_.midiOutGetNumDevs();
    for (std::uint16_t id = 0; id < count; ++id) {
      MIDIOUTCAPS caps;
      if (driver_.midiOutGetDevCaps(id, caps) == MMSYSERR_NOERROR &&
          caps.szPname == synth.PortName()) {
        return id;
      }
    }
    // This marks the test as failed but goes on, so a device id still has to be returned.
    ADD_FAILURE() << synth.PortName() << " is not in the device list";
    return MIDI_MAPPER;
  }

  HMIDIOUT Open(std::uint16_t deviceId) {
    // Zero is no valid handle, so starting from it shows that a successful open has filled it in.
    HMIDIOUT handle = 0;
    const MMRESULT result = driver_.midiOutOpen(&handle, deviceId, 0, 0, CALLBACK_NULL);
    // GoogleTest evaluates the streamed text on a failure alone, so ErrorText is not asked about a
    // success.
    EXPECT_EQ(result, MMSYSERR_NOERROR) << ErrorText(driver_, result);
    EXPECT_NE(handle, 0);
    return handle;
  }

  // An output to the destination that is the synth's input.
  HMIDIOUT OpenToSynth(JackMidiReceiver& synth) { return Open(DeviceOf(synth)); }

  // The order of these members matters. The driver is made once the variable is set, and it is
  // destroyed while the server still runs, which it needs in order to reset an output left open.
  JackServer server_;
  ScopedEnvVar api_{"VELVIX_MIDI_API", "jack"};
  mm::MidiOutDriver driver_;
};

// Every kind the output sends; Program Change and Channel Pressure carry a second data byte in
// the packed message that must not go out.
struct KindRow {
  // Packed with the status in the lowest byte and the data bytes above it: 0x00643C93 goes out as
  // 93 3C 64.
  std::uint32_t message;
  const char* wire;
};

// The unused bytes are deliberately not zero where a message is shorter than three bytes:
// 0x007705C3 must lose its 77, and 0x00000FF8 its 0F.
constexpr KindRow kKindRows[] = {
    {0x00403C80, "80 3C 40"}, {0x00643C93, "93 3C 64"}, {0x00203CA1, "A1 3C 20"},
    {0x007F07B2, "B2 07 7F"}, {0x007705C3, "C3 05"},    {0x007740D4, "D4 40"},
    {0x004000E5, "E5 00 40"}, {0x000012F1, "F1 12"},    {0x000201F2, "F2 01 02"},
    {0x000003F3, "F3 03"},    {0x00000FF6, "F6"},       {0x00000FF8, "F8"},
    {0x00000FFA, "FA"},       {0x00000FFB, "FB"},       {0x00000FFC, "FC"},
    {0x00000FFE, "FE"},       {0x00000FFF, "FF"},
};

TEST_F(JackMidiOutput, EveryMessageKindArrivesWithItsExactBytes) {
  auto synth = AddSynth("synth");
  const HMIDIOUT out = OpenToSynth(*synth);
  // All are sent before the first wait, so the test covers their order and that none is lost or
  // merged in a quick run.
  for (const KindRow& row : kKindRows) {
    ASSERT_EQ(driver_.midiOutShortMsg(out, row.message), MMSYSERR_NOERROR) << row.wire;
  }
  ASSERT_TRUE(synth->WaitForEvents(std::size(kKindRows)));
  const std::vector<std::string> received = WireTexts(*synth);
  // The wait accepts more events than asked for, and the loop below indexes the table by what was
  // received, so the sizes must agree first.
  ASSERT_EQ(received.size(), std::size(kKindRows));
  for (std::size_t i = 0; i < received.size(); ++i) {
    EXPECT_EQ(received[i], kKindRows[i].wire);
  }
}

TEST_F(JackMidiOutput, RefusedStatusesSendNothing) {
  auto synth = AddSynth("synth");
  const HMIDIOUT out = OpenToSynth(*synth);
  // The first two have a lowest byte below 0x80 and so no status at all. F0 and F7 frame System
  // Exclusive data, which does not fit a short message, and F4, F5, F9 and FD are undefined in
  // MIDI.
  for (std::uint32_t refused : {0x00643C3Cu, 0x00000000u, 0x000001F0u, 0x000000F7u, 0x000000F4u,
                                0x000000F5u, 0x000000F9u, 0x000000FDu}) {
    EXPECT_EQ(driver_.midiOutShortMsg(out, refused), MMSYSERR_INVALPARAM) << std::hex << refused;
  }
  // A marker after them: it arrives first and alone if nothing went before it.
  EXPECT_EQ(SendAndHear(driver_, out, PackShortMsg(0x90, 60, 1), *synth),
            std::vector<std::string>{"90 3C 01"});
}

TEST_F(JackMidiOutput, ResetEndsHeldNotesAndEveryChannelThenRestoresTheChannelsUsed) {
  auto synth = AddSynth("synth");
  const HMIDIOUT out = OpenToSynth(*synth);
  // Notes 62 and 67 are released again, each in one of the two ways MIDI allows, so the reset owes
  // a Note Off just to note 60 on channel 0 and note 64 on channel 1.
  const std::uint32_t played[] = {
      PackShortMsg(0x90, 60, 100),    PackShortMsg(0x91, 64, 100),  // held
      PackShortMsg(0x90, 62, 100),    PackShortMsg(0x80, 62, 64),   // released by a Note Off
      PackShortMsg(0x90, 67, 100),    PackShortMsg(0x90, 67, 0),    // released by velocity 0
      PackShortMsg(0xE0, 0x7F, 0x7F),                               // bent fully up
      PackShortMsg(0xB0, 7, 0),                                     // volume at 0
  };
  for (std::uint32_t message : played) {
    ASSERT_EQ(driver_.midiOutShortMsg(out, message), MMSYSERR_NOERROR);
  }
  ASSERT_TRUE(synth->WaitForEvents(std::size(played)));
  // Index 6 is the bend, which shows that it arrived before the reset has to undo it.
  EXPECT_EQ(WireTexts(*synth)[6], "E0 7F 7F");
  // From here on the synth holds what the reset sends and nothing of what was played.
  synth->Clear();

  ASSERT_EQ(driver_.midiOutReset(out), MMSYSERR_NOERROR);
  // For each channel used, controller 0x79 (Reset All Controllers) and then the bend back to its
  // centre: 00 40 is 0x40 * 128 = 8192, the middle of 0 to 16383.
  const std::vector<std::string> restored = {"B0 79 00", "E0 00 40", "B1 79 00", "E1 00 40"};
  const std::vector<std::string> expected = ResetTexts({"80 3C 00", "81 40 00"}, restored);
  ASSERT_TRUE(synth->WaitForEvents(expected.size()));
  EXPECT_EQ(WireTexts(*synth), expected);

  // The reset released the notes, and the channels stay used since the open.
  synth->Clear();
  ASSERT_EQ(driver_.midiOutReset(out), MMSYSERR_NOERROR);
  // With no note held there are no Note Offs: 32 events that do not depend on what was played and
  // 4 that restore channels 0 and 1, 36 in all.
  ASSERT_TRUE(synth->WaitForEvents(32 + restored.size()));
  EXPECT_EQ(WireTexts(*synth), ResetTexts({}, restored));
}

TEST_F(JackMidiOutput, BendAndControllersOfOneChannelAreRestoredOnThatChannelOnly) {
  auto synth = AddSynth("synth");
  const HMIDIOUT out = Open(MIDI_MAPPER);
  // Nothing is connected to the mapper's port at first, so this must come before the sends or the
  // synth would not hear them.
  ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
  ASSERT_EQ(driver_.midiOutShortMsg(out, PackShortMsg(0xE5, 0x7F, 0x7F)), MMSYSERR_NOERROR);
  ASSERT_EQ(driver_.midiOutShortMsg(out, PackShortMsg(0xB5, 7, 0)), MMSYSERR_NOERROR);
  ASSERT_TRUE(synth->WaitForEvents(2));
  synth->Clear();

  ASSERT_EQ(driver_.midiOutReset(out), MMSYSERR_NOERROR);
  // Channel 5 counts as used although no note was played on it: the bend and the controller are
  // enough. No other channel gets these two messages.
  const std::vector<std::string> expected = ResetTexts({}, {"B5 79 00", "E5 00 40"});
  ASSERT_TRUE(synth->WaitForEvents(expected.size()));
  EXPECT_EQ(WireTexts(*synth), expected);
}

TEST_F(JackMidiOutput, EachDeviceIdReachesTheDestinationListedUnderIt) {
  std::vector<std::unique_ptr<JackMidiReceiver>> synths;
  for (const char* name : {"synth A", "synth B", "synth C"}) {
    synths.push_back(AddSynth(name));
  }
  ASSERT_EQ(driver_.midiOutGetNumDevs(), 3);
  for (std::uint16_t id = 0; id < 3; ++id) {
    HMIDIOUT out = Open(id);
    // The note carries the id, 60 for device 0 up to 62 for device 2, so the synth that hears it
    // shows where the message went.
    ASSERT_EQ(driver_.midiOutShortMsg(out, PackShortMsg(0x90, 60 + id, 100)), MMSYSERR_NOERROR);
    ASSERT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
  }
  for (const auto& synth : synths) {
    SCOPED_TRACE(synth->PortName());
    // The id is looked up by name, so the test does not depend on the order in which JACK lists
    // the synths: the one listed under id 1 must have heard note 61 and nothing else.
    const std::uint16_t id = DeviceOf(*synth);
    ASSERT_TRUE(synth->WaitForEvents(1));
    EXPECT_EQ(WireTexts(*synth), std::vector<std::string>{WireText(std::vector<std::uint8_t>{
                                     0x90, static_cast<std::uint8_t>(60 + id), 100})});
  }
}

TEST_F(JackMidiOutput, DeviceListShowsFullNamesAndLeavesOutVelvixOwnClients) {
  auto synth = AddSynth("FLUID Synth (4242) with a long name");
  // A client with the driver's own name. It has an input as the other one does, and must be left
  // out of the count by its name.
  auto own = AddSynth("Velvix");
  ASSERT_EQ(driver_.midiOutGetNumDevs(), 1);
  MIDIOUTCAPS caps;
  ASSERT_EQ(driver_.midiOutGetDevCaps(0, caps), MMSYSERR_NOERROR);
  // These 38 characters would not fit the 32 of the name field in the Windows structure; the name
  // must come uncut, with client and port.
  EXPECT_EQ(caps.szPname, "FLUID Synth (4242) with a long name:in");
}

TEST_F(JackMidiOutput, MapperIsTheVirtualPortVelvixAndDeliversWhenConnected) {
  auto synth = AddSynth("synth");
  const HMIDIOUT out = Open(MIDI_MAPPER);

  const std::vector<std::string> sources = synth->MidiOutputPorts();
  // Opening the mapper is what makes the port. JACK writes names as client:port, here the same
  // word twice.
  ASSERT_NE(std::find(sources.begin(), sources.end(), "Velvix:Velvix"), sources.end());
  EXPECT_EQ(driver_.midiOutGetNumDevs(), 1) << "the virtual port is no destination";

  ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
  // The value 99 is 0x63 on the wire.
  EXPECT_EQ(SendAndHear(driver_, out, PackShortMsg(0xB0, 7, 99), *synth),
            std::vector<std::string>{"B0 07 63"});
}

TEST_F(JackMidiOutput, DestinationThatVanishedFailsToOpenWithItsOwnText) {
  auto first = AddSynth("synth A");
  auto second = AddSynth("synth B");
  ASSERT_EQ(driver_.midiOutGetNumDevs(), 2);
  // Both ids are taken while both synths are there. No count follows until both have been opened,
  // so the driver goes by the list from before the synth vanished.
  const std::uint16_t vanishing = DeviceOf(*first);
  const std::uint16_t staying = DeviceOf(*second);  // its count is the list the ids come from
  first.reset();  // the ports listed after it move up in the MIDI system's own numbering

  // A value other than zero, so that the check below proves that a failed open clears the handle.
  HMIDIOUT handle = 0x1234;
  const MMRESULT result = driver_.midiOutOpen(&handle, vanishing, 0, 0, CALLBACK_NULL);
  EXPECT_EQ(result, MIDIERR_NODEVICE);
  EXPECT_EQ(handle, 0);
  EXPECT_NE(ErrorText(driver_, result).find("no longer connected"), std::string::npos);

  // The id from the old list must still lead to synth B, although its place in JACK's present list
  // may have changed. Going by position would reach the wrong destination or none.
  const HMIDIOUT out = Open(staying);
  EXPECT_EQ(SendAndHear(driver_, out, PackShortMsg(0x90, 48, 90), *second),
            std::vector<std::string>{"90 30 5A"});
}

TEST_F(JackMidiOutput, ClosedHandleIsAnErrorAndAnOpenDeviceIsNotOpenedTwice) {
  auto synth = AddSynth("synth");
  const HMIDIOUT device = OpenToSynth(*synth);
  const HMIDIOUT mapper = Open(MIDI_MAPPER);
  EXPECT_NE(device, mapper);

  HMIDIOUT again = 0x1234;
  // The mapper is still open from above, so a second open is refused and clears the handle it was
  // given.
  EXPECT_EQ(driver_.midiOutOpen(&again, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
  EXPECT_EQ(again, 0);

  ASSERT_EQ(driver_.midiOutClose(mapper), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_.midiOutShortMsg(mapper, PackShortMsg(0x90, 60, 100)), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(driver_.midiOutReset(mapper), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(driver_.midiOutClose(mapper), MMSYSERR_INVALHANDLE);
  // Closing the mapper leaves the other output working.
  EXPECT_EQ(driver_.midiOutShortMsg(device, PackShortMsg(0x90, 60, 100)), MMSYSERR_NOERROR);
  EXPECT_NE(Open(MIDI_MAPPER), mapper) << "a closed handle does not come back at once";
}

// Kills the server and waits until the driver knows: JACK tells of the death on a thread of its
// own, and sends succeed until it has.
MMRESULT KillAndSend(JackServer& server, mm::MidiOutDriver& driver, HMIDIOUT out) {
  // Sends a note every millisecond until one fails and gives that error. If none has failed after
  // 30 seconds it gives MMSYSERR_NOERROR, which fails the callers' check.
  server.Kill();
  MMRESULT sent = MMSYSERR_NOERROR;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (sent == MMSYSERR_NOERROR && std::chrono::steady_clock::now() < deadline) {
    sent = driver.midiOutShortMsg(out, PackShortMsg(0x90, 62, 100));
    std::this_thread::sleep_for(1ms);
  }
  return sent;
}

TEST_F(JackMidiOutput, KilledServerLeavesTheDriverAliveWithErrorCodes) {
  auto synth = AddSynth("synth");
  const HMIDIOUT device = OpenToSynth(*synth);
  const HMIDIOUT mapper = Open(MIDI_MAPPER);
  // One message that arrives shows that the output worked, so the errors below come from the
  // killed server.
  ASSERT_EQ(driver_.midiOutShortMsg(device, PackShortMsg(0x90, 60, 100)), MMSYSERR_NOERROR);
  ASSERT_TRUE(synth->WaitForEvents(1));

  EXPECT_EQ(KillAndSend(server_, driver_, device), MIDIERR_NOTREADY);
  // The mapper must know at once, with no waiting loop: the end that one output hears of holds for
  // all outputs on that server.
  EXPECT_EQ(driver_.midiOutShortMsg(mapper, PackShortMsg(0x90, 62, 100)), MIDIERR_NOTREADY);
  EXPECT_EQ(driver_.midiOutReset(device), MIDIERR_NOTREADY);
  // The close reports the dead server but still gives up the handle, as the invalid handle in the
  // next check shows.
  EXPECT_EQ(driver_.midiOutClose(device), MIDIERR_NOTREADY);
  EXPECT_EQ(driver_.midiOutShortMsg(device, PackShortMsg(0x90, 60, 0)), MMSYSERR_INVALHANDLE);
  EXPECT_NE(ErrorText(driver_, MIDIERR_NOTREADY).find("JACK server has stopped"),
            std::string::npos);

  // While an output of the dead server is open nothing new is opened.
  EXPECT_EQ(driver_.midiOutGetNumDevs(), 0);
  HMIDIOUT handle = 0x1234;
  // The device is closed by now but the mapper is not, so this is the answer for an output in use
  // and not yet the one for a missing server.
  EXPECT_EQ(driver_.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
  EXPECT_EQ(driver_.midiOutClose(mapper), MIDIERR_NOTREADY);
  EXPECT_EQ(driver_.midiOutGetNumDevs(), 0);
  // With the last old output closed the driver tries to connect afresh, finds no server and says
  // so with a different code.
  EXPECT_EQ(driver_.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
  EXPECT_EQ(handle, 0);

  // A server started again under the name is found and works.
  JackServer again(server_.Name());
  ASSERT_TRUE(again.Running()) << again.Problem();
  auto newSynth = AddSynth("new synth");
  // The new synth alone is counted; the first one belonged to the server that was killed.
  ASSERT_EQ(driver_.midiOutGetNumDevs(), 1);
  const HMIDIOUT out = Open(0);
  EXPECT_EQ(SendAndHear(driver_, out, PackShortMsg(0x90, 64, 100), *newSynth),
            std::vector<std::string>{"90 40 64"});
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

TEST_F(JackMidiOutput, DriverWithOutputsOpenOnAKilledServerEndsSafely) {
  auto synth = AddSynth("synth");
  // A driver apart from the fixture's, so that the test itself can decide when it is destroyed.
  auto driver = std::make_unique<mm::MidiOutDriver>();
  HMIDIOUT device = 0;
  HMIDIOUT mapper = 0;
  // Counting gives the driver the list in which id 0 is the synth; the open below relies on it.
  ASSERT_EQ(driver->midiOutGetNumDevs(), 1);
  ASSERT_EQ(driver->midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  ASSERT_EQ(driver->midiOutOpen(&mapper, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  ASSERT_EQ(driver->midiOutShortMsg(device, PackShortMsg(0x90, 60, 100)), MMSYSERR_NOERROR);

  EXPECT_EQ(KillAndSend(server_, *driver, device), MIDIERR_NOTREADY);
  // The destructor has to deal with two outputs whose server is gone. The test passes if this
  // neither crashes nor hangs.
  driver.reset();  // with both outputs open
}

// Ending the driver must do for an open output what midiOutReset does, or the note would sound on
// in the synth.
TEST_F(JackMidiOutput, DriverEndingWithAnOutputOpenResetsIt) {
  auto synth = AddSynth("synth");
  auto driver = std::make_unique<mm::MidiOutDriver>();
  HMIDIOUT out = 0;
  ASSERT_EQ(driver->midiOutGetNumDevs(), 1);
  ASSERT_EQ(driver->midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  ASSERT_EQ(driver->midiOutShortMsg(out, PackShortMsg(0x92, 72, 100)), MMSYSERR_NOERROR);
  // The note must be heard first, so that what follows it can be told to come from the driver's
  // end.
  ASSERT_TRUE(synth->WaitForEvents(1));

  driver.reset();
  // The synth is not cleared in between, so the list begins with the Note On itself: note 72 is
  // 0x48 and velocity 100 is 0x64. The Note Off comes next, and the messages must all arrive
  // although their sender is going away.
  const std::vector<std::string> expected =
      ResetTexts({"92 48 64", "82 48 00"}, {"B2 79 00", "E2 00 40"});
  ASSERT_TRUE(synth->WaitForEvents(expected.size()));
  EXPECT_EQ(WireTexts(*synth), expected);
}

TEST_F(JackMidiOutput, ForcingAlsaWhereThereIsNoSequencerFailsCleanly) {
  if (AlsaSequencerHere()) {
    GTEST_SKIP() << "this machine has an ALSA sequencer";
  }
  // Replaces the fixture's "jack" and has to be set before this test's own driver is made.
  ScopedEnvVar alsa("VELVIX_MIDI_API", "alsa");
  mm::MidiOutDriver driver;
  auto synth = AddSynth("synth");

  // The synth on JACK is there to be found, so a count of 0 shows that a forced system is not
  // swapped for another one.
  EXPECT_EQ(driver.midiOutGetNumDevs(), 0) << "JACK's destination is not used";
  HMIDIOUT handle = 0x1234;
  const MMRESULT result = driver.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL);
  EXPECT_EQ(result, MMSYSERR_NODRIVER);
  EXPECT_EQ(handle, 0);
  EXPECT_NE(ErrorText(driver, result).find("The ALSA sequencer could not be reached"),
            std::string::npos);
  // The failed open must not leave a virtual port on the other system either.
  EXPECT_EQ(synth->MidiOutputPorts(), std::vector<std::string>{}) << "no port on JACK";
}

// No server runs under the name JACK_DEFAULT_SERVER gives.
class NoJackServer : public testing::Test {
 protected:
  // libjack takes the server's name from this variable when a client gives none, so the driver and
  // the test's receivers look for the same server, and a JACK server already running on the
  // machine does not disturb the test.
  ScopedEnvVar server_{"JACK_DEFAULT_SERVER", JackServer::UniqueName()};
};

TEST_F(NoJackServer, NoMidiSystemGivesNoDevicesAndAClearTextAndStartsNoServer) {
  if (AlsaSequencerHere()) {
    GTEST_SKIP() << "this machine has an ALSA sequencer";
  }
  // No value is given, so the driver chooses by itself; the text below therefore names both
  // systems.
  ScopedEnvVar automatic("VELVIX_MIDI_API", std::nullopt);
  mm::MidiOutDriver driver;

  EXPECT_EQ(driver.midiOutGetNumDevs(), 0);
  MIDIOUTCAPS caps;
  // The mapper has a name even when there is no MIDI system to open it on.
  ASSERT_EQ(driver.midiOutGetDevCaps(MIDI_MAPPER, caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.szPname, "Virtual port (Velvix)");
  HMIDIOUT handle = 0x1234;
  const MMRESULT result = driver.midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL);
  EXPECT_EQ(result, MMSYSERR_NODRIVER);
  EXPECT_EQ(handle, 0);
  EXPECT_NE(ErrorText(driver, result)
                .find("Neither the ALSA sequencer nor a JACK server could be reached"),
            std::string::npos);

  // The probe looks for the same server name as the driver did. Had the driver's attempts started
  // a server, the probe would connect to it and be ready.
  JackMidiReceiver probe("probe");
  EXPECT_FALSE(probe.Ready()) << "the driver started a JACK server";
}

TEST_F(NoJackServer, ServerStartedLaterIsFoundByTheNextCount) {
  ScopedEnvVar jack("VELVIX_MIDI_API", "jack");
  mm::MidiOutDriver driver;
  // This count runs before there is a server, and its failure must not stay with the driver.
  ASSERT_EQ(driver.midiOutGetNumDevs(), 0);

  // Started under the name that the variable already holds, as that is where the driver looks.
  JackServer server(std::getenv("JACK_DEFAULT_SERVER"));
  if (server.JackdMissing()) {
    GTEST_SKIP() << server.Problem();
  }
  ASSERT_TRUE(server.Running()) << server.Problem();
  JackMidiReceiver synth("synth");
  ASSERT_TRUE(synth.Ready()) << synth.Problem();

  // The same driver object finds the server by counting again, with no restart of its own.
  ASSERT_EQ(driver.midiOutGetNumDevs(), 1);
  HMIDIOUT out = 0;
  ASSERT_EQ(driver.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  // A Program Change has one data byte, so the packed third byte is not sent.
  EXPECT_EQ(SendAndHear(driver, out, PackShortMsg(0xC0, 9, 0), synth),
            std::vector<std::string>{"C0 09"});
  EXPECT_EQ(driver.midiOutClose(out), MMSYSERR_NOERROR);
}

}  // namespace
