#include "platform/mm/midi/midi_client.h"

#include <RtMidi.h>

#include <algorithm>

#include "platform/mm/midi/midi_system.h"

namespace mm {

namespace {

RtMidi::Api RtApi(MidiApi api) {
  return api == MidiApi::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

bool Compiled(RtMidi::Api api) {
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  return std::find(apis.begin(), apis.end(), api) != apis.end();
}

// With a callback set RtMidi reports warnings and errors alike through it and throws nothing.
void RecordError(RtMidiError::Type, const std::string&, void* failed) {
  *static_cast<bool*>(failed) = true;
}

}  // namespace

std::unique_ptr<MidiClient> MidiClient::Create(std::shared_ptr<const MidiSystem> system,
                                               const std::string& clientName) {
  const RtMidi::Api rtApi = RtApi(system->Api());
  // RtMidi falls back to another system when the one asked for is not compiled in.
  if (!Compiled(rtApi)) {
    return nullptr;
  }
  std::unique_ptr<RtMidiOut> out;
  try {
    out = std::make_unique<RtMidiOut>(rtApi, clientName);
  } catch (const RtMidiError&) {
    return nullptr;  // ALSA: the sequencer cannot be opened
  }
  std::unique_ptr<MidiClient> client(new MidiClient(std::move(out), std::move(system)));
  // JACK: without a server RtMidi keeps no client and tries again, with an error, on each call.
  if (!client->Succeeds([&] { client->out_->getPortCount(); })) {
    return nullptr;
  }
  return client;
}

MidiClient::MidiClient(std::unique_ptr<RtMidiOut> out, std::shared_ptr<const MidiSystem> system)
    : system_(std::move(system)), out_(std::move(out)) {
  out_->setErrorCallback(&RecordError, &failed_);
}

MidiClient::~MidiClient() {
  if (!hasPort_) {
    return;  // no port for a callback to send from
  }
  system_->Settle();  // RtMidi sends what it still holds
  Succeeds([&] { out_->closePort(); });
  system_->Settle();  // a callback that began before the close has ended
}

template <typename Call>
bool MidiClient::Succeeds(Call&& call) {
  failed_ = false;
  try {
    call();
  } catch (const RtMidiError&) {
    failed_ = true;
  }
  return !failed_;
}

std::vector<std::string> MidiClient::PortNames() {
  std::vector<std::string> names;
  Succeeds([&] {
    const unsigned int count = out_->getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
      names.push_back(out_->getPortName(i));  // empty when the port went meanwhile
    }
  });
  return names;
}

MidiClient::OpenResult MidiClient::OpenPortTo(const std::string& destination,
                                              const std::string& portName) {
  const std::vector<std::string> names = PortNames();
  const auto found = std::find(names.begin(), names.end(), destination);
  if (found == names.end()) {
    return OpenResult::NotFound;
  }
  const auto number = static_cast<unsigned int>(found - names.begin());
  hasPort_ = true;  // also when the open fails after RtMidi has made the port
  if (!Succeeds([&] { out_->openPort(number, portName); })) {
    return OpenResult::Failed;
  }
  system_->Settle();  // until the connection carries messages
  // RtMidi looks the number up again while it opens; had the list shifted in between, the port
  // at that number would now be another one.
  const std::vector<std::string> after = PortNames();
  if (number >= after.size() || after[number] != destination) {
    return OpenResult::Failed;
  }
  return OpenResult::Opened;
}

bool MidiClient::OpenVirtualPort(const std::string& portName) {
  hasPort_ = true;
  return Succeeds([&] { out_->openVirtualPort(portName); });
}

bool MidiClient::Stopped() const {
  return system_->Stopped();
}

bool MidiClient::Send(const MidiBytes& message) {
  return Succeeds([&] { out_->sendMessage(message.data.data(), message.size); });
}

}  // namespace mm
