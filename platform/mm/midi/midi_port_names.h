#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mm {

// The name Velvix's MIDI clients and its virtual port go by, so that synths and DAWs show
// "Velvix" as the source to connect.
inline constexpr const char* kVelvixClientName = "Velvix";
inline constexpr const char* kVirtualPortName = "Velvix";
// The port an output opened on one destination sends from.
inline constexpr const char* kOutputPortName = "Velvix output";
// The name of the device list entry for the virtual port (the MIDI mapper's place).
inline constexpr const char* kVirtualPortCapsName = "Virtual port (Velvix)";

// The client part of a port name as the MIDI system lists it: "client:port" on JACK,
// "client:port 128:0" on ALSA.
std::string_view ClientPart(std::string_view portName);

// Whether a listed port belongs to a Velvix client: its client is "Velvix" or, as JACK renames a
// second client of the same name, "Velvix-" followed by digits.
bool IsOwnPort(std::string_view portName);

// The destinations among listed ports: all but Velvix's own and empty names (a port that
// vanished while the list was read), in their listed order.
std::vector<std::string> OtherPorts(const std::vector<std::string>& listed);

}  // namespace mm
