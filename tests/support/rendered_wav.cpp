/*
 * Measures a 16-bit PCM WAV file that may still be growing. Each query parses the header afresh
 * through ReadLayout, since nothing is cached between calls, and then works from the offset and
 * format found there. Frames goes by the file's size and HeaderFrames by the sizes the header
 * states, so the two can differ during a recording. The free functions at the end reduce the
 * samples read to a level or a frequency.
 */
#include "tests/support/rendered_wav.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kBytesPerSample = 2;
constexpr std::size_t kChunkHeader = 8;

// Goes from the last byte down, so the first ends up lowest: 80 BB 00 00 gives 0xBB80, 48000. The
// cast keeps a char of 0x80 or more from being sign-extended over the higher bytes.
std::uint32_t LittleEndian(const char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

}  // namespace

std::size_t RenderedWav::WaitForMore(double seconds) const {
  const std::size_t from = Frames();
  // The target is fixed once, from the count at entry: at 48000 Hz, 0.5 seconds after frame 1000
  // means waiting for frame 25000.
  const std::size_t until = from + FramesIn(seconds);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Frames() < until && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return from;
}

RenderedWav::Layout RenderedWav::ReadLayout() const {
  Layout layout;
  std::ifstream file(path_, std::ios::binary);
  char riff[12];
  if (!file.read(riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0) {
    return layout;
  }
  layout.riffBytes = LittleEndian(riff + 4, 4);
  // The chunks after "WAVE": "fmt " gives the format; the samples follow "data"'s header.
  char header[kChunkHeader];
  while (file.read(header, sizeof header)) {
    const std::uint32_t length = LittleEndian(header + 4, 4);
    if (std::memcmp(header, "data", 4) == 0) {
      layout.dataOffset = static_cast<std::size_t>(file.tellg());
      layout.dataBytes = length;
      // Stops at the samples without reading them, so a format chunk counts only if it came before
      // this one.
      return layout;
    }
    // RIFF pads a chunk of odd length to an even one, and the length leaves the pad byte out: 5
    // takes 6 bytes here.
    std::string body(length + (length & 1), '\0');
    if (!file.read(body.data(), static_cast<std::streamsize>(body.size()))) {
      break;
    }
    if (std::memcmp(header, "fmt ", 4) == 0 && length >= 8) {
      layout.channels = static_cast<int>(LittleEndian(body.data() + 2, 2));
      layout.sampleRate = static_cast<int>(LittleEndian(body.data() + 4, 4));
    }
  }
  // Drops whatever was gathered, so a header without a data chunk reads as no layout at all.
  return {};
}

std::size_t RenderedWav::Frames() const {
  const Layout layout = ReadLayout();
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  if (error || layout.dataOffset == 0 || layout.channels == 0 || size < layout.dataOffset) {
    return 0;
  }
  // Integer division leaves out a frame that is only partly written.
  return (size - layout.dataOffset) / (kBytesPerSample * layout.channels);
}

std::optional<std::size_t> RenderedWav::HeaderFrames() const {
  const Layout layout = ReadLayout();
  // The RIFF chunk counts "WAVE", the chunks before "data" and the samples.
  if (layout.dataOffset == 0 || layout.channels == 0 ||
      layout.riffBytes != layout.dataOffset - kChunkHeader + layout.dataBytes) {
    return std::nullopt;
  }
  return layout.dataBytes / (kBytesPerSample * layout.channels);
}

int RenderedWav::SampleRate() const {
  return ReadLayout().sampleRate;
}

std::size_t RenderedWav::FramesIn(double seconds) const {
  return static_cast<std::size_t>(seconds * SampleRate());
}

std::vector<float> RenderedWav::Samples(std::size_t from, std::size_t to, int channel) const {
  const Layout layout = ReadLayout();
  std::vector<float> samples;
  if (layout.dataOffset == 0 || to <= from || channel >= layout.channels) {
    return samples;
  }
  const std::size_t frameBytes = kBytesPerSample * layout.channels;
  std::ifstream file(path_, std::ios::binary);
  file.seekg(static_cast<std::streamoff>(layout.dataOffset + from * frameBytes));
  std::string frame(frameBytes, '\0');
  for (std::size_t i = from; i < to && file.read(frame.data(), frame.size()); ++i) {
    // Narrowing to 16 bits brings the sign back: FF FF is 65535 as read, then -1.
    const auto sample = static_cast<std::int16_t>(
        LittleEndian(frame.data() + channel * kBytesPerSample, kBytesPerSample));
    samples.push_back(static_cast<float>(sample) / 32768.0F);
  }
  return samples;
}

double Rms(const std::vector<float>& samples) {
  if (samples.empty()) {
    return 0;
  }
  double sum = 0;
  for (const float sample : samples) {
    sum += static_cast<double>(sample) * sample;
  }
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double PeakDbfs(const std::vector<float>& samples) {
  float peak = 0;
  for (const float sample : samples) {
    peak = std::max(peak, std::fabs(sample));
  }
  return 20 * std::log10(static_cast<double>(peak));
}

double ZeroCrossingFrequency(const std::vector<float>& samples, int sampleRate) {
  // The first and the last rising crossing bound whole periods.
  std::size_t first = 0;
  std::size_t last = 0;
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Zero counts as positive, so a wave passing exactly through it is counted once.
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      first = crossings == 0 ? i : first;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) {
    return 0;
  }
  // Crossings at 100, 200 and 300 span two periods in 200 samples: 480 Hz at 48000.
  return (crossings - 1) * static_cast<double>(sampleRate) / static_cast<double>(last - first);
}
