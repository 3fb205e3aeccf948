#include "platform/mm/midi/midi_backend.h"

#include <unistd.h>

#include "platform/mm/midi/midi_jack_watch.h"
#include "platform/mm/midi/midi_output.h"
#include "platform/mm/midi/midi_port_names.h"
#include "platform/mm/midi/midi_rt_out.h"

namespace mm {
namespace {

constexpr const char* kAlsaSequencerDevice = "/dev/snd/seq";

}  // namespace

std::unique_ptr<MidiBackend> MidiBackend::Connect(MidiApiChoice choice) {
  if (Allows(choice, MidiApi::Alsa)) {
    if (auto alsa = ConnectAlsa()) {
      return alsa;
    }
  }
  if (Allows(choice, MidiApi::Jack)) {
    return ConnectJack();
  }
  return nullptr;
}

std::unique_ptr<MidiBackend> MidiBackend::ConnectAlsa() {
  // Without the sequencer device no ALSA client can open, and trying makes ALSA and RtMidi
  // print their failure on the terminal at every start.
  if (::access(kAlsaSequencerDevice, R_OK | W_OK) != 0) {
    return nullptr;
  }
  if (MidiRtOut::Create(MidiApi::Alsa, kVelvixClientName, nullptr) == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<MidiBackend>(new MidiBackend(MidiApi::Alsa, nullptr));
}

std::unique_ptr<MidiBackend> MidiBackend::ConnectJack() {
  // The watch comes first: it tells whether a server runs without RtMidi's complaint on the
  // terminal, and it must be there before any output that relies on it.
  std::shared_ptr<MidiJackWatch> watch = MidiJackWatch::Connect();
  if (watch == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<MidiBackend>(new MidiBackend(MidiApi::Jack, std::move(watch)));
}

MidiBackend::MidiBackend(MidiApi api, std::shared_ptr<MidiJackWatch> watch)
    : api_(api), watch_(std::move(watch)) {}

MidiBackend::~MidiBackend() = default;

bool MidiBackend::Reachable() const {
  return watch_ == nullptr || !watch_->ServerGone();
}

std::unique_ptr<MidiRtOut> MidiBackend::NewClient() const {
  if (!Reachable()) {
    return nullptr;
  }
  return MidiRtOut::Create(api_, kVelvixClientName, watch_);
}

std::vector<std::string> MidiBackend::Destinations() {
  // A client for the count alone, closed again at once: a lasting one would hold the name
  // "Velvix" on JACK and push the virtual port's client to "Velvix-01".
  std::unique_ptr<MidiRtOut> lister = NewClient();
  if (lister == nullptr) {
    return {};
  }
  return OtherPorts(lister->PortNames());
}

MMRESULT MidiBackend::OpenDestination(const std::string& destination,
                                      std::unique_ptr<MidiOutput>& output) {
  std::unique_ptr<MidiRtOut> port = NewClient();
  if (port == nullptr) {
    return MMSYSERR_NODRIVER;
  }
  switch (port->OpenPortTo(destination, kOutputPortName)) {
    case MidiRtOut::OpenResult::NotFound:
      return MIDIERR_NODEVICE;
    case MidiRtOut::OpenResult::Failed:
      return MMSYSERR_ERROR;
    case MidiRtOut::OpenResult::Opened:
      break;
  }
  output = std::make_unique<MidiOutput>(std::move(port), watch_, destination);
  return MMSYSERR_NOERROR;
}

MMRESULT MidiBackend::OpenVirtualPort(std::unique_ptr<MidiOutput>& output) {
  std::unique_ptr<MidiRtOut> port = NewClient();
  if (port == nullptr) {
    return MMSYSERR_NODRIVER;
  }
  if (!port->OpenVirtualPort(kVirtualPortName)) {
    return MMSYSERR_ERROR;
  }
  output = std::make_unique<MidiOutput>(std::move(port), watch_, std::string());
  return MMSYSERR_NOERROR;
}

}  // namespace mm
