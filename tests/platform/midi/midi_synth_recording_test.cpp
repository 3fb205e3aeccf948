// The built-in synth's recording to a WAV file: its arithmetic of time, silence and size, and
// the recording itself with a render of the test's own in place of FluidSynth, so that every
// frame it writes is known.
#include "platform/mm/midi/midi_synth_recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/mm/midi/midi_synth_wav.h"
#include "tests/support/rendered_wav.h"
#include "tests/support/scratch_files.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

constexpr int kRate = 48000;
constexpr std::size_t kBlock = 480;                        // 10 ms
constexpr std::uint64_t kRoom = mm::kWavMaxDataBytes / 4;  // frames of 16-bit stereo

struct FramesRow {
  nanoseconds time;
  std::uint64_t frames;
};

constexpr FramesRow kFramesIn[] = {
    {nanoseconds(0), 0},
    {nanoseconds(-5), 0},
    {nanoseconds(20'833), 0},  // a frame lasts 20 833.3 ns
    {nanoseconds(20'834), 1},
    {milliseconds(10) - nanoseconds(1), 479},
    {milliseconds(10), 480},
    {seconds(1), 48000},
    {std::chrono::hours(7), 7ULL * 3600 * 48000},  // hours of recording do not overflow
};

class FramesInTime : public testing::TestWithParam<FramesRow> {};

TEST_P(FramesInTime, AreTheWholeFramesItStandsFor) {
  EXPECT_EQ(mm::FramesIn(GetParam().time, kRate), GetParam().frames) << GetParam().time.count();
}

INSTANTIATE_TEST_SUITE_P(Times, FramesInTime, testing::ValuesIn(kFramesIn));

// A frame is due at the first time that stands for it, and not a nanosecond before.
class TimeOfAFrame : public testing::TestWithParam<std::uint64_t> {};

TEST_P(TimeOfAFrame, IsTheFirstTimeThatStandsForIt) {
  const std::uint64_t frame = GetParam();
  const nanoseconds due = mm::TimeOfFrame(frame, kRate);
  EXPECT_EQ(mm::FramesIn(due, kRate), frame);
  EXPECT_EQ(mm::FramesIn(due - nanoseconds(1), kRate), frame - 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, TimeOfAFrame,
                         testing::Values(1, 479, 480, 48001, 7ULL * 3600 * 48000 + 17));

TEST(TimeOfAFrame, OfABlockIsItsTenMilliseconds) {
  EXPECT_EQ(mm::TimeOfFrame(0, kRate), nanoseconds(0));
  EXPECT_EQ(mm::TimeOfFrame(480, kRate), milliseconds(10));
  EXPECT_EQ(mm::TimeOfFrame(48000, kRate), seconds(1));
}

struct DueRow {
  const char* what;
  nanoseconds elapsed;
  std::uint64_t rendered;
  std::uint64_t blocks;
};

const DueRow kDue[] = {
    {"at the start", nanoseconds(0), 0, 0},
    {"before the first block has passed", milliseconds(9), 0, 0},
    {"once it has", milliseconds(10), 0, 1},
    {"a block rendered, the next not yet passed", milliseconds(15), 480, 0},
    {"the next passed", milliseconds(20), 480, 1},
    {"after the thread was held up a second", milliseconds(1005), 0, 100},
    {"rendered ahead of the clock", milliseconds(10), 960, 0},
};

class BlocksDue : public testing::TestWithParam<DueRow> {};

TEST_P(BlocksDue, AreTheWholeBlocksTheClockHasPassed) {
  const DueRow& row = GetParam();
  EXPECT_EQ(mm::BlocksDue(row.elapsed, row.rendered, kBlock, kRate), row.blocks) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Times, BlocksDue, testing::ValuesIn(kDue));

struct SilenceRow {
  const char* what;
  std::vector<std::int16_t> samples;
  bool silent;
};

// By its name: GoogleTest would print the row's bytes, padding and all.
void PrintTo(const SilenceRow& row, std::ostream* out) {
  *out << row.what;
}

const SilenceRow kSilence[] = {
    {"nothing", {}, true},
    {"zeros", {0, 0, 0, 0}, true},
    {"the dither of silence", {1, -1, 2, -2, 3, -3, 0}, true},
    {"one sample above it", {0, 1, 4, 0}, false},
    {"one below it", {0, -4, 0, 0}, false},
    {"full scale", {-32768, 0}, false},
};

class SilentBlock : public testing::TestWithParam<SilenceRow> {};

TEST_P(SilentBlock, HasNoSampleBeyondTheDither) {
  const SilenceRow& row = GetParam();
  EXPECT_EQ(mm::Silent(row.samples.data(), row.samples.size()), row.silent) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Blocks, SilentBlock, testing::ValuesIn(kSilence));

struct FitRow {
  std::uint64_t written;
  std::size_t frames;
  std::size_t fit;
};

constexpr FitRow kFits[] = {
    {0, 480, 480},   {kRoom - 480, 480, 480}, {kRoom - 100, 480, 100},
    {kRoom, 480, 0}, {kRoom + 5, 480, 0},
};

class FramesThatFit : public testing::TestWithParam<FitRow> {};

TEST_P(FramesThatFit, StopAtTheLargestWavFile) {
  const FitRow& row = GetParam();
  EXPECT_EQ(mm::FramesThatFit(row.written, row.frames), row.fit) << row.written;
}

INSTANTIATE_TEST_SUITE_P(Sizes, FramesThatFit, testing::ValuesIn(kFits));

// Frame n as the left sample, its negative as the right: a sawtooth that never rests near zero,
// so that a block lost, doubled or out of order shows.
std::int16_t Numbered(std::uint64_t n) {
  return static_cast<std::int16_t>(1000 + n % 20000);
}

float AsRead(std::int16_t sample) {
  return static_cast<float>(sample) / 32768.0F;
}

// A recording into a scratch folder of what the test renders; frames are counted as they are
// rendered, and those rendered on the test's own thread are the tail the end renders.
class Recording : public testing::Test {
 protected:
  using Sample = std::function<std::int16_t(std::uint64_t frame, bool tail)>;

  void Start(Sample sample) {
    std::string why;
    recording_ = mm::SynthRecording::Start(
        path_.string(), kRate,
        [this, sample](std::int16_t* frames, std::size_t count) {
          const bool tail = std::this_thread::get_id() == testThread_;
          for (std::size_t i = 0; i < count; ++i, ++rendered_) {
            frames[2 * i] = sample(rendered_, tail);
            frames[2 * i + 1] = static_cast<std::int16_t>(-frames[2 * i]);
          }
          tail_ += tail ? count : 0;
        },
        why);
    ASSERT_NE(recording_, nullptr) << why;
  }

  void WaitForFrames(std::size_t frames) const {
    const auto deadline = std::chrono::steady_clock::now() + seconds(30);
    while (wav_.Frames() < frames && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_GE(wav_.Frames(), frames) << "the recording stopped";
  }

  // Whether frames [from, to) of the file are the numbered ones.
  bool AreNumbered(std::size_t from, std::size_t to) const {
    const std::vector<float> left = wav_.Samples(from, to, 0);
    const std::vector<float> right = wav_.Samples(from, to, 1);
    for (std::size_t i = 0; i < left.size(); ++i) {
      if (left[i] != AsRead(Numbered(from + i)) || right[i] != -left[i]) {
        ADD_FAILURE() << "frame " << from + i << " is " << left[i] << ", " << right[i];
        return false;
      }
    }
    return left.size() == to - from;
  }

  ScratchFolder folder_;
  const std::filesystem::path path_ = folder_ / "take.wav";
  RenderedWav wav_{path_};
  const std::thread::id testThread_ = std::this_thread::get_id();
  std::uint64_t rendered_ = 0;  // by the recording's thread, then by the test's, never both
  std::uint64_t tail_ = 0;
  std::unique_ptr<mm::SynthRecording> recording_;
};

TEST_F(Recording, HoldsEveryBlockInOrderWithAHeaderThatCountsThemWhileItGrows) {
  Start([](std::uint64_t frame, bool) { return Numbered(frame); });
  WaitForFrames(wav_.FramesIn(0.3));
  const std::optional<std::size_t> said = wav_.HeaderFrames();
  const std::size_t there = wav_.Frames();
  ASSERT_TRUE(said) << "the header's sizes disagree";
  EXPECT_LE(*said, there) << "the header never counts samples that are not there yet";
  EXPECT_LT(there - *said, wav_.FramesIn(1.0)) << "the header is a second behind at most";
  EXPECT_TRUE(AreNumbered(0, *said));
  EXPECT_EQ(wav_.SampleRate(), kRate);

  recording_.reset();
  EXPECT_EQ(wav_.HeaderFrames(), wav_.Frames());
  EXPECT_EQ(wav_.Frames(), rendered_) << "every frame rendered is in the file";
  EXPECT_TRUE(AreNumbered(0, wav_.Frames()));
}

TEST_F(Recording, EndsItsTailWithTheFirstSilentBlock) {
  const std::uint64_t release = 30 * kBlock;  // 0.3 s of sound after the end, then dither
  std::uint64_t tailFrame = 0;
  Start([&](std::uint64_t frame, bool tail) -> std::int16_t {
    if (!tail) {
      return 5000;
    }
    return tailFrame++ < release ? 5000 : (frame % 2 == 0 ? 2 : -2);
  });
  WaitForFrames(wav_.FramesIn(0.1));
  recording_.reset();

  EXPECT_EQ(tail_, release + kBlock) << "the sound, then one block of silence";
  const std::size_t end = wav_.Frames();
  EXPECT_EQ(wav_.HeaderFrames(), end);
  ASSERT_EQ(end, rendered_);
  EXPECT_GT(Rms(wav_.Samples(end - kBlock - 10, end - kBlock)), 0.1) << "the release is there";
  EXPECT_LT(Rms(wav_.Samples(end - kBlock, end)), 1e-4) << "and the file ends in its silence";
}

TEST_F(Recording, EndsATailThatNeverFallsSilentAfterTwoSeconds) {
  Start([](std::uint64_t, bool) -> std::int16_t { return 5000; });
  WaitForFrames(wav_.FramesIn(0.1));
  recording_.reset();

  EXPECT_EQ(tail_, 2 * 48000u);
  EXPECT_EQ(wav_.Frames(), rendered_);
  EXPECT_EQ(wav_.HeaderFrames(), wav_.Frames());
}

struct StartRow {
  const char* what;
  const char* path;  // "%s" standing for the scratch folder
  const char* why;   // the same
};

constexpr StartRow kFailedStarts[] = {
    {"a folder that is not there", "%s/none/take.wav",
     "Failed to open audio file %s/none/take.wav: No such file or directory"},
    {"a full disk", "/dev/full", "cannot write /dev/full: No space left on device"},
};

class FailedRecording : public testing::TestWithParam<StartRow> {
 protected:
  std::string InFolder(std::string text) const {
    if (const auto at = text.find("%s"); at != std::string::npos) {
      text.replace(at, 2, folder_.Path().string());
    }
    return text;
  }

  ScratchFolder folder_;
};

TEST_P(FailedRecording, SaysWhyAndRendersNothing) {
  bool rendered = false;
  std::string why;
  const auto recording = mm::SynthRecording::Start(
      InFolder(GetParam().path), kRate, [&](std::int16_t*, std::size_t) { rendered = true; }, why);
  EXPECT_EQ(recording, nullptr) << GetParam().what;
  EXPECT_EQ(why, InFolder(GetParam().why));
  EXPECT_FALSE(rendered);
}

INSTANTIATE_TEST_SUITE_P(Starts, FailedRecording, testing::ValuesIn(kFailedStarts));

}  // namespace
