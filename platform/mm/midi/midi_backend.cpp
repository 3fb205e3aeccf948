/*
 * Picks a MIDI system and makes outputs on it. Connect settles the system for the backend's whole
 * life; each listing and each output then gets its own client from NewClient. An opened client
 * moves into its MidiOutput and shares ownership of the system, so an output does not need the
 * backend to stay alive.
 */
#include "platform/mm/midi/midi_backend.h"

#include "platform/mm/midi/midi_alsa_system.h"
#include "platform/mm/midi/midi_client.h"
#include "platform/mm/midi/midi_jack_system.h"
#include "platform/mm/midi/midi_output.h"
#include "platform/mm/midi/midi_port_names.h"

namespace mm {

std::unique_ptr<MidiBackend> MidiBackend::Connect(MidiApiChoice choice) {
  std::shared_ptr<const MidiSystem> system;
  if (Allows(choice, MidiApi::Alsa)) {
    system = AlsaMidiSystem::Connect();
  }
  // JACK is tried only when ALSA was not allowed or did not connect.
  if (system == nullptr && Allows(choice, MidiApi::Jack)) {
    system = JackMidiSystem::Connect();
  }
  if (system == nullptr) {
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<MidiBackend>(new MidiBackend(std::move(system)));
}

MidiBackend::MidiBackend(std::shared_ptr<const MidiSystem> system) : system_(std::move(system)) {}

MidiBackend::~MidiBackend() = default;

bool MidiBackend::Reachable() const {
  return !system_->Stopped();
}

std::unique_ptr<MidiClient> MidiBackend::NewClient() const {
  if (!Reachable()) {
    return nullptr;
  }
  return MidiClient::Create(system_, kVelvixClientName);
}

std::vector<std::string> MidiBackend::Destinations() {
  // A client for the count alone, closed again at once: a lasting one would hold the name
  // "Velvix" on JACK and push the virtual port's client to "Velvix-01".
  std::unique_ptr<MidiClient> lister = NewClient();
  if (lister == nullptr) {
    // An empty list can thus also mean that no client could be made.
    return {};
  }
  return OtherPorts(lister->PortNames());
}

MMRESULT MidiBackend::OpenDestination(const std::string& destination,
                                      std::unique_ptr<MidiOutput>& output) {
  std::unique_ptr<MidiClient> client = NewClient();
  if (client == nullptr) {
    return MMSYSERR_NODRIVER;
  }
  // On either failure the client is destroyed on return, which closes a port that a failed open
  // may have left behind, and output stays untouched.
  switch (client->OpenPortTo(destination, kOutputPortName)) {
    case MidiClient::OpenResult::NotFound:
      return MIDIERR_NODEVICE;
    case MidiClient::OpenResult::Failed:
      return MMSYSERR_ERROR;
    case MidiClient::OpenResult::Opened:
      break;
  }
  output = std::make_unique<MidiOutput>(std::move(client), destination);
  return MMSYSERR_NOERROR;
}

MMRESULT MidiBackend::OpenVirtualPort(std::unique_ptr<MidiOutput>& output) {
  std::unique_ptr<MidiClient> client = NewClient();
  // Null covers both a system that has stopped and a client that could not be created.
  if (client == nullptr) {
    return MMSYSERR_NODRIVER;
  }
  if (!client->OpenVirtualPort(kVirtualPortName)) {
    return MMSYSERR_ERROR;
  }
  output = std::make_unique<MidiOutput>(std::move(client), std::string());
  return MMSYSERR_NOERROR;
}

}  // namespace mm
