#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mm {

// The built-in synth's sound recorded to a WAV file of 16-bit stereo, as it would be heard: a
// thread of its own renders the sound in blocks of 10 ms at the pace of the clock and appends
// each block to the file, silence too, so that the file keeps time with what was played. The
// header is made true after every block, so that the file can be played and measured while it
// grows, and a killed program leaves a file that says what it holds. When the recording ends the
// sound goes on, rendered at once, until it falls silent or two seconds have passed, so that the
// release of the last notes is in the file.
class SynthRecording {
 public:
  // Renders the next count frames into frames, the two channels interleaved. Called from one
  // thread at a time.
  using Render = std::function<void(std::int16_t* frames, std::size_t count)>;

  // A recording that has begun, its file a WAV file of no samples yet; or null, with why.
  static std::unique_ptr<SynthRecording> Start(const std::string& path, int sampleRate,
                                               Render render, std::string& why);
  // Ends the recording as above; render is not called after.
  ~SynthRecording();
  SynthRecording(const SynthRecording&) = delete;
  SynthRecording& operator=(const SynthRecording&) = delete;

 private:
  SynthRecording(int fd, std::string path, int sampleRate, Render render);
  void Run();
  // Renders one block and appends it; false, said on standard error, once the file takes no more.
  bool AppendBlock();
  void RenderTail();
  bool Write(const void* bytes, std::size_t count);
  bool WriteHeader();
  void End(const std::string& why);

  const int fd_;
  const std::string path_;
  const int sampleRate_;
  const Render render_;
  std::vector<std::int16_t> block_;
  std::uint64_t frames_ = 0;  // in the file
  bool ended_ = false;        // nothing more goes into the file
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

// The recording's arithmetic, for it and its tests.
inline constexpr int kRecordingChannels = 2;
inline constexpr std::chrono::milliseconds kRecordingBlock{10};
inline constexpr std::chrono::seconds kRecordingMaxTail{2};

// The frames of sound that a time stands for, whole ones, and the time at which a frame is due:
// the least time that stands for it.
std::uint64_t FramesIn(std::chrono::nanoseconds time, int sampleRate);
std::chrono::nanoseconds TimeOfFrame(std::uint64_t frame, int sampleRate);

// How many whole blocks of blockFrames have come due elapsed after the recording began, with
// rendered frames rendered so far: one when it keeps pace, more after the thread was held up.
std::uint64_t BlocksDue(std::chrono::nanoseconds elapsed, std::uint64_t rendered,
                        std::size_t blockFrames, int sampleRate);

// Whether the samples are silence: none of them farther from zero than the dither of 16-bit
// sound and what a reverb leaves below it, about -80 dBFS.
bool Silent(const std::int16_t* samples, std::size_t count);

// How many of frames more a WAV file that holds written frames of the recording can take.
std::size_t FramesThatFit(std::uint64_t written, std::size_t frames);

}  // namespace mm
