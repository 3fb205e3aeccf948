/*
 * Builds the 44 header bytes that precede the samples of a 16-bit PCM WAV file. WavHeader hands
 * each field in file order to a HeaderWriter, which moves a pointer through the array without
 * checking its end, so the field sizes must add up to kWavHeaderBytes.
 */
#include "platform/mm/midi/midi_synth_wav.h"

#include <cstring>

namespace mm {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint32_t kFmtBytes = 16;

// Writes the fields of the header in order, little-endian as RIFF is.
class HeaderWriter {
 public:
  explicit HeaderWriter(std::array<std::uint8_t, kWavHeaderBytes>& bytes) : at_(bytes.data()) {}

  // The array of 5 counts the literal's closing zero, which is not copied.
  void Tag(const char (&tag)[5]) {
    std::memcpy(at_, tag, 4);
    at_ += 4;
  }
  void Number(std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i, value >>= 8) {
      *at_++ = static_cast<std::uint8_t>(value & 0xFF);
    }
  }

 private:
  std::uint8_t* at_;
};

}  // namespace

std::array<std::uint8_t, kWavHeaderBytes> WavHeader(int sampleRate, int channels,
                                                    std::uint32_t dataBytes) {
  // Stereo gives 2 * 2 = 4 bytes a frame, so 44100 Hz makes 176400 bytes a second below.
  const auto frameBytes = static_cast<std::uint32_t>(channels * kWavBytesPerSample);
  std::array<std::uint8_t, kWavHeaderBytes> bytes{};
  HeaderWriter header(bytes);
  header.Tag("RIFF");
  // The size leaves out the tag and itself: 1000 sample bytes give 36 + 1000 = 1036.
  header.Number(static_cast<std::uint32_t>(kWavHeaderBytes - 8) + dataBytes, 4);
  header.Tag("WAVE");
  header.Tag("fmt ");
  header.Number(kFmtBytes, 4);
  header.Number(kPcm, 2);
  header.Number(static_cast<std::uint32_t>(channels), 2);
  header.Number(static_cast<std::uint32_t>(sampleRate), 4);
  header.Number(static_cast<std::uint32_t>(sampleRate) * frameBytes, 4);  // bytes a second
  header.Number(frameBytes, 2);
  header.Number(8 * kWavBytesPerSample, 2);  // bits a sample
  header.Tag("data");
  header.Number(dataBytes, 4);
  return bytes;
}

}  // namespace mm
