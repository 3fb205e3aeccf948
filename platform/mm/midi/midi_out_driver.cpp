/*
 * Turns device ids, handles and result codes into work on a backend connected when first needed
 * and an optional synth. A count refreshes the name list, and later caps and open calls read their
 * ids against that list. An open stores a MidiOutput under a new handle, by which send, reset and
 * close find it. Once the backend is unreachable, stopped outputs hold back a reconnect until they
 * are closed.
 */
#include "platform/mm/midi/midi_out_driver.h"

#include <algorithm>
#include <new>

#include "platform/mm/midi/midi_backend.h"
#include "platform/mm/midi/midi_error_text.h"
#include "platform/mm/midi/midi_output.h"
#include "platform/mm/midi/midi_port_names.h"
#include "platform/mm/midi/midi_short_message.h"
#include "platform/mm/midi/midi_synth_device.h"

namespace mm {

namespace {

// Device ids stay below MIDI_MAPPER, with one left for the built-in synth; destinations beyond
// that many get none.
constexpr std::size_t kMostDevices = MIDI_MAPPER - 1;

// The boundary every call passes: whatever RtMidi, JACK or the library throws ends here as a
// result code.
template <typename Call>
MMRESULT Guarded(Call&& call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return MMSYSERR_NOMEM;
  } catch (...) {
    return MMSYSERR_ERROR;
  }
}

}  // namespace

MidiOutDriver::MidiOutDriver() : MidiOutDriver(nullptr) {}

MidiOutDriver::MidiOutDriver(std::unique_ptr<MidiSynthDevice> synth)
    : choice_(MidiApiChoiceFromEnvironment()), synth_(std::move(synth)) {}

MidiOutDriver::~MidiOutDriver() {
  // Outputs still open at exit are reset before they close, so no note is left sounding.
  for (auto& [handle, output] : outputs_) {
    // An exception leaving a destructor would end the process; caught here, it also lets the loop
    // go on to the remaining outputs.
    Guarded([&] { return output->Reset(); });
  }
}

MidiBackend* MidiOutDriver::Backend() {
  // The lost backend is kept while a stopped output is open, so later calls repeat this check and
  // reconnect only after the last such output is closed.
  if (backend_ != nullptr && !backend_->Reachable()) {
    if (AnyOutputStopped()) {
      return nullptr;
    }
    backend_.reset();
  }
  if (backend_ == nullptr) {
    // The environment is read again at each attempt to connect, and midiOutGetErrorText words its
    // answers by the same choice.
    choice_ = MidiApiChoiceFromEnvironment();
    backend_ = MidiBackend::Connect(choice_);
  }
  return backend_.get();
}

// With 3 destinations and a synth this returns 4: ids 0 to 2 are the destinations and 3 is the
// synth.
std::uint16_t MidiOutDriver::midiOutGetNumDevs() {
  const std::uint16_t destinations = CountDestinations();
  return static_cast<std::uint16_t>(destinations + (synth_ != nullptr ? 1 : 0));
}

bool MidiOutDriver::IsSynth(std::uint16_t deviceId) const {
  return synth_ != nullptr && deviceId == devices_.size();
}

std::uint16_t MidiOutDriver::CountDestinations() {
  try {
    MidiBackend* backend = Backend();
    devices_ = backend != nullptr ? backend->Destinations() : std::vector<std::string>();
    // Only ever shortens the list. At the full kMostDevices the last destination is MIDI_MAPPER -
    // 2 and the synth MIDI_MAPPER - 1, so neither collides with the mapper.
    devices_.resize(std::min(devices_.size(), kMostDevices));
    return static_cast<std::uint16_t>(devices_.size());
  } catch (...) {
    // The list is emptied along with the zero count, so old ids are not matched to stale names; a
    // synth then becomes device 0.
    devices_.clear();
    return 0;
  }
}

// Answers from the last count without asking the backend, so before the first count no destination
// id is valid.
MMRESULT MidiOutDriver::midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) {
  return Guarded([&] {
    caps = MIDIOUTCAPS{};
    if (deviceId == MIDI_MAPPER) {
      caps.szPname = kVirtualPortCapsName;
    } else if (deviceId < devices_.size()) {
      caps.szPname = devices_[deviceId];
    } else if (IsSynth(deviceId)) {
      caps.szPname = MidiSynthDevice::kName;
    } else {
      return MMSYSERR_BADDEVICEID;
    }
    return MMSYSERR_NOERROR;
  });
}

MMRESULT MidiOutDriver::midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId,
                                    std::uintptr_t callback,
                                    std::uintptr_t /*instance: only a callback would see it*/,
                                    std::uint32_t flags) {
  return Guarded([&] {
    if (midiOut == nullptr) {
      return MMSYSERR_INVALPARAM;
    }
    *midiOut = 0;
    if (callback != 0 || flags != CALLBACK_NULL) {
      return MMSYSERR_INVALFLAG;
    }
    // The handle is found before anything is opened, so running out of handles leaves no port to
    // undo.
    const HMIDIOUT handle = FreeHandle();
    if (handle == 0) {
      return MMSYSERR_NOMEM;
    }
    std::unique_ptr<MidiOutput> output;
    if (const MMRESULT result = OpenOutput(deviceId, output); result != MMSYSERR_NOERROR) {
      return result;
    }
    outputs_.emplace(handle, std::move(output));
    lastHandle_ = handle;
    *midiOut = handle;
    return MMSYSERR_NOERROR;
  });
}

MMRESULT MidiOutDriver::OpenOutput(std::uint16_t deviceId, std::unique_ptr<MidiOutput>& output) {
  // Handled before the backend is touched, so the synth does not depend on a MIDI system being
  // reachable.
  if (IsSynth(deviceId)) {
    return IsOpen(MidiSynthDevice::kName) ? MMSYSERR_ALLOCATED
                                          : synth_->Open(!AnyOutputStopped(), output);
  }
  const bool virtualPort = deviceId == MIDI_MAPPER;
  if (!virtualPort && deviceId >= devices_.size()) {
    return MMSYSERR_BADDEVICEID;
  }
  // The virtual port goes by the empty name that its output also reports, so IsOpen covers both
  // kinds. Two listed destinations with equal names count as one here, and the second open gets
  // MMSYSERR_ALLOCATED.
  const std::string destination = virtualPort ? std::string() : devices_[deviceId];
  if (IsOpen(destination)) {
    return MMSYSERR_ALLOCATED;
  }
  MidiBackend* backend = Backend();
  if (backend == nullptr) {
    // MIDIERR_NOTREADY means that stopped outputs must be closed before a new connection is tried;
    // MMSYSERR_NODRIVER means that the attempt itself found no system.
    return AnyOutputStopped() ? MIDIERR_NOTREADY : MMSYSERR_NODRIVER;
  }
  return virtualPort ? backend->OpenVirtualPort(output)
                     : backend->OpenDestination(destination, output);
}

MMRESULT MidiOutDriver::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  return Guarded([&] {
    MidiOutput* output = Find(midiOut);
    if (output == nullptr) {
      return MMSYSERR_INVALHANDLE;
    }
    const std::optional<MidiBytes> bytes = ShortMessageBytes(message);
    if (!bytes) {
      return MMSYSERR_INVALPARAM;
    }
    return output->Send(*bytes);
  });
}

MMRESULT MidiOutDriver::midiOutReset(HMIDIOUT midiOut) {
  return Guarded([&] {
    MidiOutput* output = Find(midiOut);
    return output != nullptr ? output->Reset() : MMSYSERR_INVALHANDLE;
  });
}

MMRESULT MidiOutDriver::midiOutClose(HMIDIOUT midiOut) {
  return Guarded([&] {
    const auto found = outputs_.find(midiOut);
    if (found == outputs_.end()) {
      return MMSYSERR_INVALHANDLE;
    }
    // The handle is given up whatever the result, so a failed close never leaves it half open.
    const MMRESULT result = found->second->Close();
    // Erasing destroys the output, so its result is taken first.
    outputs_.erase(found);
    return result;
  });
}

MMRESULT MidiOutDriver::midiOutGetErrorText(MMRESULT code, std::string& text) {
  return Guarded([&] {
    if (synth_ != nullptr && synth_->ErrorText(code, text)) {
      return MMSYSERR_NOERROR;
    }
    const char* known = MidiErrorText(code, choice_);
    if (known == nullptr) {
      return MMSYSERR_BADERRNUM;
    }
    text = known;
    return MMSYSERR_NOERROR;
  });
}

bool MidiOutDriver::IsOpen(const std::string& destination) const {
  return std::any_of(outputs_.begin(), outputs_.end(),
                     [&](const auto& open) { return open.second->Destination() == destination; });
}

bool MidiOutDriver::AnyOutputStopped() const {
  return std::any_of(outputs_.begin(), outputs_.end(),
                     [](const auto& open) { return open.second->Stopped(); });
}

// The map keeps ownership: the pointer is good only until midiOutClose erases the entry.
MidiOutput* MidiOutDriver::Find(HMIDIOUT midiOut) const {
  const auto found = outputs_.find(midiOut);
  return found != outputs_.end() ? found->second.get() : nullptr;
}

// Leaves lastHandle_ alone; only a successful open moves it on, so a failed one uses up no handle.
HMIDIOUT MidiOutDriver::FreeHandle() const {
  // Counting on from the last handle keeps a closed one from coming back soon, so a stale handle
  // stays an error instead of reaching another output.
  HMIDIOUT handle = lastHandle_;
  for (std::uint32_t tries = 0; tries < 0xFFFF; ++tries) {
    // Zero is skipped because it stands for no handle: after 0xFFFF comes 1, and if 1 is still
    // open, 2. The 0xFFFF tries visit each nonzero value once before giving up.
    handle = static_cast<HMIDIOUT>(handle == 0xFFFF ? 1 : handle + 1);
    if (outputs_.count(handle) == 0) {
      return handle;
    }
  }
  return 0;
}

}  // namespace mm
