// The header of the built-in synth's recordings, byte for byte.
#include "platform/mm/midi/midi_synth_wav.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string Text(const std::array<std::uint8_t, mm::kWavHeaderBytes>& header) {
  return {header.begin(), header.end()};
}

struct HeaderRow {
  int sampleRate;
  int channels;
  std::uint32_t dataBytes;
  std::string bytes;
};

// By what it describes: GoogleTest would print the row's bytes, padding and all.
void PrintTo(const HeaderRow& row, std::ostream* out) {
  *out << row.sampleRate << " Hz, " << row.channels << " channels, " << row.dataBytes << " bytes";
}

const HeaderRow kHeaders[] = {
    // The recording's own: 48 kHz stereo, 10 ms of samples.
    {48000, 2, 1920,
     std::string("RIFF\xA4\x07\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00"
                 "\x80\xBB\x00\x00\x00\xEE\x02\x00\x04\x00\x10\x00"
                 "data\x80\x07\x00\x00",
                 44)},
    // Nothing recorded yet: a file of no samples, which players open as such.
    {44100, 1, 0,
     std::string("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
                 "\x44\xAC\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00"
                 "data\x00\x00\x00\x00",
                 44)},
    // As much as the sizes can say: the RIFF chunk's is then all ones.
    {48000, 2, static_cast<std::uint32_t>(mm::kWavMaxDataBytes),
     std::string("RIFF\xFF\xFF\xFF\xFFWAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00"
                 "\x80\xBB\x00\x00\x00\xEE\x02\x00\x04\x00\x10\x00"
                 "data\xDB\xFF\xFF\xFF",
                 44)},
};

class WavHeaderBytes : public testing::TestWithParam<HeaderRow> {};

TEST_P(WavHeaderBytes, AreThoseOfA16BitPcmFile) {
  const HeaderRow& row = GetParam();
  EXPECT_EQ(Text(mm::WavHeader(row.sampleRate, row.channels, row.dataBytes)), row.bytes)
      << row.sampleRate << " Hz, " << row.channels << " channels, " << row.dataBytes << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Headers, WavHeaderBytes, testing::ValuesIn(kHeaders));

}  // namespace
