/*
 * Renders the synth block by block on a thread paced by the steady clock, and appends each block
 * to a WAV file whose header is then brought up to date. Start writes an empty header before the
 * thread runs; the destructor joins the thread before it renders the tail itself, so the two never
 * render at once. A failed write or a full file sets ended_, and nothing is rendered after that.
 */
#include "platform/mm/midi/midi_synth_recording.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/mm/midi/midi_synth_wav.h"

namespace mm {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::size_t kFrameBytes = kRecordingChannels * kWavBytesPerSample;
// The dither of 16-bit sound is a step or two either way; three steps are -80 dBFS.
constexpr int kSilentLevel = 3;

std::size_t BlockFrames(int sampleRate) {
  return static_cast<std::size_t>(FramesIn(kRecordingBlock, sampleRate));
}

}  // namespace

// Rounds down to whole frames: 1.5 s at 48000 Hz is 48000 + 24000 = 72000.
std::uint64_t FramesIn(nanoseconds time, int sampleRate) {
  if (time.count() <= 0) {
    return 0;
  }
  // Seconds and the rest of a second apart, so that hours of recording stay far from overflow.
  const auto ns = static_cast<std::uint64_t>(time.count());
  const auto rate = static_cast<std::uint64_t>(sampleRate);
  return ns / kNanosecondsPerSecond * rate +
         ns % kNanosecondsPerSecond * rate / kNanosecondsPerSecond;
}

nanoseconds TimeOfFrame(std::uint64_t frame, int sampleRate) {
  const auto rate = static_cast<std::uint64_t>(sampleRate);
  // Frame 1 at 48000 Hz is at 20833.3 ns, given as 20834; FramesIn turns 20833 back into 0, and a
  // wake at that time would find its block not yet due.
  const std::uint64_t part =
      (frame % rate * kNanosecondsPerSecond + rate - 1) / rate;  // rounded up
  return nanoseconds(static_cast<nanoseconds::rep>(frame / rate * kNanosecondsPerSecond + part));
}

std::uint64_t BlocksDue(nanoseconds elapsed, std::uint64_t rendered, std::size_t blockFrames,
                        int sampleRate) {
  const std::uint64_t due = FramesIn(elapsed, sampleRate);
  // Only whole blocks count: with 1200 frames due, 480 rendered and blocks of 480, one is due and
  // 240 frames wait. The comparison keeps the unsigned difference from wrapping.
  return due > rendered ? (due - rendered) / blockFrames : 0;
}

bool Silent(const std::int16_t* samples, std::size_t count) {
  return std::all_of(samples, samples + count,
                     [](std::int16_t sample) { return std::abs(sample) <= kSilentLevel; });
}

std::size_t FramesThatFit(std::uint64_t written, std::size_t frames) {
  const std::uint64_t room = kWavMaxDataBytes / kFrameBytes;
  return written >= room
             ? 0
             : static_cast<std::size_t>(std::min<std::uint64_t>(frames, room - written));
}

std::unique_ptr<SynthRecording> SynthRecording::Start(const std::string& path, int sampleRate,
                                                      Render render, std::string& why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Saved before building the text, which may change errno.
    const int error = errno;
    why = "Failed to open audio file " + path + ": " + std::strerror(error);
    return nullptr;
  }
  std::unique_ptr<SynthRecording> recording(
      new SynthRecording(fd, path, sampleRate, std::move(render)));
  // The header of no samples first, where the samples go after it.
  const auto header = WavHeader(sampleRate, kRecordingChannels, 0);
  if (!recording->Write(header.data(), header.size())) {
    const int error = errno;
    why = "cannot write " + path + ": " + std::strerror(error);
    return nullptr;
  }
  // Started last, once the header is in place. The raw pointer stays good because the destructor
  // joins the thread.
  recording->thread_ = std::thread([raw = recording.get()] { raw->Run(); });
  return recording;
}

SynthRecording::SynthRecording(int fd, std::string path, int sampleRate, Render render)
    : fd_(fd),
      path_(std::move(path)),
      sampleRate_(sampleRate),
      render_(std::move(render)),
      block_(BlockFrames(sampleRate) * kRecordingChannels) {}

SynthRecording::~SynthRecording() {
  // There is no thread when Start failed to write the header; then only the file is closed.
  if (thread_.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      // Set under the lock, so that Run cannot miss the wake between testing stopping_ and going
      // to sleep.
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    RenderTail();
  }
  ::close(fd_);
}

void SynthRecording::Run() {
  const std::size_t blockFrames = block_.size() / kRecordingChannels;
  const Clock::time_point start = Clock::now();
  std::unique_lock<std::mutex> lock(mutex_);
  while (!ended_) {
    // Reckoned from the start and not from the last wake, so that late wakes do not add up.
    const Clock::time_point next = start + TimeOfFrame(frames_ + blockFrames, sampleRate_);
    if (wake_.wait_until(lock, next, [this] { return stopping_; })) {
      return;
    }
    // Behind the clock (a busy machine, a stopped process) the blocks missed are rendered at
    // once: the file keeps time with what was played.
    for (std::uint64_t due = BlocksDue(Clock::now() - start, frames_, blockFrames, sampleRate_);
         due > 0 && AppendBlock(); --due) {
    }
  }
}

bool SynthRecording::AppendBlock() {
  const std::size_t frames = block_.size() / kRecordingChannels;
  const std::size_t fit = FramesThatFit(frames_, frames);
  // A whole block is rendered even when only part of it fits in the file.
  render_(block_.data(), frames);
  const bool written = fit == 0 || Write(block_.data(), fit * kFrameBytes);
  frames_ += written ? fit : 0;
  if (!written || !WriteHeader()) {
    const int error = errno;
    End("cannot write " + path_ + ": " + std::strerror(error));
    return false;
  }
  // The part that fitted is already written and counted in the header.
  if (fit < frames) {
    End(path_ + " holds as much as a WAV file can");
    return false;
  }
  return true;
}

void SynthRecording::RenderTail() {
  // The limit ends the tail even if the sound never falls silent. No clock is waited for here.
  const std::uint64_t tailFrames = FramesIn(kRecordingMaxTail, sampleRate_);
  for (std::uint64_t tail = 0; !ended_ && tail < tailFrames;
       tail += block_.size() / kRecordingChannels) {
    if (!AppendBlock() || Silent(block_.data(), block_.size())) {
      return;
    }
  }
}

bool SynthRecording::Write(const void* bytes, std::size_t count) {
  const char* at = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t written = ::write(fd_, at, count);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    at += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

// After the samples it counts, so that a reader never finds the header ahead of the file.
bool SynthRecording::WriteHeader() {
  const auto header =
      WavHeader(sampleRate_, kRecordingChannels, static_cast<std::uint32_t>(frames_ * kFrameBytes));
  ssize_t written;
  do {
    // pwrite leaves the file position alone, so the next block still goes after the last samples.
    written = ::pwrite(fd_, header.data(), header.size(), 0);
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(header.size());
}

void SynthRecording::End(const std::string& why) {
  ended_ = true;
  std::fprintf(stderr, "velvix: built-in synth: %s; the recording ends there\n", why.c_str());
}

}  // namespace mm
