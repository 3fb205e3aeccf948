#include "platform/mm/midi/midi_rt_out.h"

#include <RtMidi.h>

#include <algorithm>

#include "platform/mm/midi/midi_jack_watch.h"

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

std::unique_ptr<MidiRtOut> MidiRtOut::Create(MidiApi api, const std::string& clientName,
                                             std::shared_ptr<const MidiJackWatch> watch) {
  const RtMidi::Api rtApi = RtApi(api);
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
  std::unique_ptr<MidiRtOut> port(new MidiRtOut(std::move(out), std::move(watch)));
  // JACK: without a server RtMidi keeps no client and tries again, with an error, on each call.
  if (!port->Succeeds([&] { port->out_->getPortCount(); })) {
    return nullptr;
  }
  return port;
}

MidiRtOut::MidiRtOut(std::unique_ptr<RtMidiOut> out, std::shared_ptr<const MidiJackWatch> watch)
    : out_(std::move(out)), watch_(std::move(watch)) {
  out_->setErrorCallback(&RecordError, &failed_);
}

MidiRtOut::~MidiRtOut() {
  if (watch_ == nullptr || !hasPort_) {
    return;  // ALSA, or no port for a callback to send from
  }
  Settle();  // RtMidi sends what it still holds
  Succeeds([&] { out_->closePort(); });
  Settle();  // a callback that began before the close has ended
}

void MidiRtOut::Settle() const {
  if (watch_ != nullptr) {
    watch_->Settle();
  }
}

template <typename Call>
bool MidiRtOut::Succeeds(Call&& call) {
  failed_ = false;
  try {
    call();
  } catch (const RtMidiError&) {
    failed_ = true;
  }
  return !failed_;
}

std::vector<std::string> MidiRtOut::PortNames() {
  std::vector<std::string> names;
  Succeeds([&] {
    const unsigned int count = out_->getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
      names.push_back(out_->getPortName(i));  // empty when the port went meanwhile
    }
  });
  return names;
}

MidiRtOut::OpenResult MidiRtOut::OpenPortTo(const std::string& destination,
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
  Settle();  // until the connection carries messages
  // RtMidi looks the number up again while it opens; had the list shifted in between, the port
  // at that number would now be another one.
  const std::vector<std::string> after = PortNames();
  if (number >= after.size() || after[number] != destination) {
    return OpenResult::Failed;
  }
  return OpenResult::Opened;
}

bool MidiRtOut::OpenVirtualPort(const std::string& portName) {
  hasPort_ = true;
  return Succeeds([&] { out_->openVirtualPort(portName); });
}

bool MidiRtOut::Send(const MidiBytes& message) {
  return Succeeds([&] { out_->sendMessage(message.data.data(), message.size); });
}

}  // namespace mm
