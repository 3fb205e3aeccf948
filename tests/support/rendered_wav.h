#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The SoundFont the tests play, from timgm6mb-soundfont (tools/deps test): small enough to load in
// a moment.
inline constexpr const char* kTestSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The loudness of a span the tests call silent and sounding: the tests' notes of the test SoundFont
// are near -15 dBFS (the ocarina) and -22 (the piano), and FluidSynth's dither keeps silence near
// -96.
inline constexpr double kSilentRms = 1e-3;
inline constexpr double kSoundingRms = 5e-3;

// A 16-bit WAV file as the built-in synth records it, read while it grows: the synth's sound for
// a test to measure. Frames are counted from the start of the file.
class RenderedWav {
 public:
  explicit RenderedWav(std::filesystem::path path) : path_(std::move(path)) {}

  // The whole frames written so far (0 while there is no file or no header yet).
  std::size_t Frames() const;
  // The frames the header says the file holds; nothing when there is no header, or when its
  // RIFF chunk's size and its data chunk's size disagree.
  std::optional<std::size_t> HeaderFrames() const;
  int SampleRate() const;
  std::size_t FramesIn(double seconds) const;
  // Sleeps while the recording grows by that much, 30 seconds at most; the frames there were
  // before. (Fewer are there after only when the recording stopped.)
  std::size_t WaitForMore(double seconds) const;

  // A channel's samples of frames [from, to), from -1 to 1; fewer where the file ends.
  std::vector<float> Samples(std::size_t from, std::size_t to, int channel = 0) const;
  // The samples of the span that begins begin seconds after frame from and ends end seconds
  // after it.
  std::vector<float> Span(std::size_t from, double begin, double end, int channel = 0) const {
    return Samples(from + FramesIn(begin), from + FramesIn(end), channel);
  }

 private:
  struct Layout {
    std::size_t dataOffset = 0;  // 0: no data chunk (yet)
    int channels = 0;
    int sampleRate = 0;
    std::uint32_t riffBytes = 0;  // the sizes the header gives
    std::uint32_t dataBytes = 0;
  };
  Layout ReadLayout() const;

  std::filesystem::path path_;
};

// The root mean square of the samples, 0 for none.
double Rms(const std::vector<float>& samples);
// The largest magnitude among the samples in dBFS (0 for full scale); -inf for none.
double PeakDbfs(const std::vector<float>& samples);

// The frequency of a sine-like tone, from the rate of its rising zero crossings; 0 for silence.
double ZeroCrossingFrequency(const std::vector<float>& samples, int sampleRate);
