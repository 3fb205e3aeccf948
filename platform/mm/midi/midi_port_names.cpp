/*
 * Tells Velvix's own ports from others by the client part of their names.
 */
#include "platform/mm/midi/midi_port_names.h"

#include <algorithm>
#include <cctype>

namespace mm {

std::string_view ClientPart(std::string_view portName) {
  // Without a colon, find gives npos and the whole name counts as the client.
  return portName.substr(0, portName.find(':'));
}

bool IsOwnPort(std::string_view portName) {
  const std::string_view client = ClientPart(portName);
  const std::string_view own = kVelvixClientName;
  if (client.substr(0, own.size()) != own) {
    return false;
  }
  const std::string_view rest = client.substr(own.size());
  if (rest.empty()) {
    return true;
  }
  // "Velvix-01" passes, while "Velvix-", "Velvix-a" and "Velvixen" do not. The cast matters
  // because isdigit is undefined for negative char values.
  return rest.size() > 1 && rest.front() == '-' &&
         std::all_of(rest.begin() + 1, rest.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::vector<std::string> OtherPorts(const std::vector<std::string>& listed) {
  std::vector<std::string> others;
  for (const std::string& name : listed) {
    if (!name.empty() && !IsOwnPort(name)) {
      others.push_back(name);
    }
  }
  return others;
}

}  // namespace mm
