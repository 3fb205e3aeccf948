#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mm {

// The header of a WAV file of 16-bit PCM samples: the RIFF chunk's header, the "fmt " chunk and
// the "data" chunk's header. The samples follow it, frame by frame, channels interleaved.
inline constexpr std::size_t kWavHeaderBytes = 44;
inline constexpr int kWavBytesPerSample = 2;

// The most sample bytes a WAV file can say it holds: the RIFF chunk's size, 32 bits, counts them
// with the rest of the header after it.
inline constexpr std::uint64_t kWavMaxDataBytes = 0xFFFFFFFFu - (kWavHeaderBytes - 8);

// The header of a file that holds dataBytes of samples (at most kWavMaxDataBytes).
std::array<std::uint8_t, kWavHeaderBytes> WavHeader(int sampleRate, int channels,
                                                    std::uint32_t dataBytes);

}  // namespace mm
