/*
 * Turns setting strings into choices for the synth: a SoundFont path with its source, a forced
 * audio driver, or the drivers to try in order. The functions keep no state and read neither the
 * environment nor the disk; callers pass in the values. Null and empty strings both count as
 * unset.
 */
#include "platform/mm/midi/midi_synth_setup.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace mm {

namespace {

constexpr std::string_view kFilePrefix = "file:";
constexpr const char* kDefaultAudioFile = "velvix.wav";

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

SoundFontChoice ParseSoundFontChoice(const char* environment, const std::string& sound) {
  using Source = SoundFontChoice::Source;
  if (environment != nullptr && *environment != '\0') {
    return {environment, Source::Environment};
  }
  if (!sound.empty()) {
    return {sound, Source::Sound};
  }
  return {SYNTH_DEFAULT_SOUNDFONT, Source::Default};
}

std::optional<SynthAudio> ParseSynthAudio(const char* value) {
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  // substr takes a text shorter than the prefix as it is, so "file" alone fails the comparison and
  // goes on as a driver name. "FILE:/tmp/A.wav" matches and keeps /tmp/A.wav.
  const std::string_view text(value);
  // The path keeps its case; only the driver's name is the driver's.
  if (Lowercase(text.substr(0, kFilePrefix.size())) == kFilePrefix) {
    const std::string_view path = text.substr(kFilePrefix.size());
    return SynthAudio{"file", path.empty() ? kDefaultAudioFile : std::string(path)};
  }
  const std::string driver = Lowercase(text);
  return SynthAudio{driver, driver == "file" ? kDefaultAudioFile : ""};
}

std::vector<SynthAudio> AutomaticSynthAudio(const std::vector<std::string>& available) {
  std::vector<SynthAudio> tries;
  // This list sets the order, whatever order available has; with no match the result is empty.
  for (const char* driver : {"jack", "pipewire", "pulseaudio", "alsa"}) {
    if (std::find(available.begin(), available.end(), driver) != available.end()) {
      tries.push_back({driver, ""});
    }
  }
  return tries;
}

}  // namespace mm
