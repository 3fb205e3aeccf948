/*
 * Runs a joystick reader on real files and FIFOs in a scratch folder and checks which states and
 * messages it hands over. The reader calls back on its own thread; ReaderOutput keeps what comes
 * under a mutex, and the test's thread waits there for a number of entries before it compares the
 * whole list. That wait also sets the order of events: a test changes the path or writes again
 * once the earlier lines have arrived, so each step meets the reader in a known condition.
 */
#include "platform/mm/joystick/virtual/virtual_joystick_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/append_to_file.h"
#include "tests/support/fifo_writer.h"
#include "tests/support/scratch_files.h"

namespace mm {

// It stands in namespace mm because GoogleTest looks for it beside the type. The braces turn
// buttons into an int, so that a byte-sized value prints as a number and not as a character.
void PrintTo(const VirtualJoystickState& state, std::ostream* out) {
  *out << "{" << state.x << ", " << state.y << ", " << int{state.buttons} << "}";
}

}  // namespace mm

namespace {

using mm::VirtualJoystickReader;
using mm::VirtualJoystickState;
using testing::ElementsAre;

// The limit of one wait. A wait ends as soon as its count is reached, so the full time is spent
// just on a failure.
constexpr auto kPatience = std::chrono::seconds(10);

// What a reader handed over on its thread, kept for the test's.
class ReaderOutput {
 public:
  // Runs on the reader's thread, as AddMessage does.
  void AddState(const VirtualJoystickState& state) {
    Add([&] { states_.push_back(state); });
  }
  void AddMessage(const std::string& message) {
    Add([&] { messages_.push_back(message); });
  }

  // Gives a copy made under the lock, so the test can compare it while the reader goes on adding.
  std::vector<VirtualJoystickState> States() const {
    std::lock_guard lock(mutex_);
    return states_;
  }
  std::vector<std::string> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  // The count is the total since the start, not what is new since the call; entries that came
  // earlier satisfy it at once. More than count is accepted too, so a surplus shows up in the
  // comparison of the list afterwards. False means that the time ran out.
  bool WaitForStates(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return added_.wait_for(lock, kPatience, [&] { return states_.size() >= count; });
  }
  bool WaitForMessages(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return added_.wait_for(lock, kPatience, [&] { return messages_.size() >= count; });
  }

 private:
  // The change is made under the lock, and the waiters are woken after it is released, so they
  // need not block on it again. Both lists share one condition variable, and each waiter checks
  // its own list.
  template <typename Change>
  void Add(Change change) {
    {
      std::lock_guard lock(mutex_);
      change();
    }
    added_.notify_all();
  }

  // Mutable, since the const getters and waits have to lock.
  mutable std::mutex mutex_;
  mutable std::condition_variable added_;
  std::vector<VirtualJoystickState> states_;
  std::vector<std::string> messages_;
};

class VirtualJoystickReaderTest : public testing::Test {
 protected:
  // The callbacks hold this fixture and write into output_ from the reader's thread, so output_
  // must exist for as long as the reader runs.
  void StartReading(const std::string& path) {
    reader_ = std::make_unique<VirtualJoystickReader>(
        path, [this](const VirtualJoystickState& state) { output_.AddState(state); },
        [this](const std::string& message) { output_.AddMessage(message); });
  }
  std::string MakeFifo() {
    const std::string path = (dir_ / "fifo").string();
    // EXPECT and not ASSERT, as an ASSERT returns without a value and cannot stand in a function
    // that gives a string.
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
  }

  // Declared first and so destroyed last, after the reader that has a file in it open.
  ScratchFolder dir_;
  ReaderOutput output_;
  std::unique_ptr<VirtualJoystickReader> reader_;  // stops before the output goes
};

TEST_F(VirtualJoystickReaderTest, ReadsAFileToItsEndAndThenFollowsIt) {
  const std::string path = (dir_ / "joystick").string();
  // Decimal and hexadecimal numbers may both be used: 0x10 0x20 0xf becomes 16, 32, 15.
  AppendToFile(path, "1 2 3\n0x10 0x20 0xf\n");
  StartReading(path);
  ASSERT_TRUE(output_.WaitForStates(2));
  // Written after both earlier states have come, so this line can be had just by following the
  // file past its former end.
  AppendToFile(path, "7 8 9\n");

  ASSERT_TRUE(output_.WaitForStates(3));
  EXPECT_THAT(output_.States(),
              ElementsAre(VirtualJoystickState{1, 2, 3}, VirtualJoystickState{16, 32, 15},
                          VirtualJoystickState{7, 8, 9}));
}

TEST_F(VirtualJoystickReaderTest, WaitsForTheRestOfALineStillBeingWritten) {
  const std::string path = (dir_ / "joystick").string();
  // There is no line end yet. Whether the reader sees these two numbers alone or together with the
  // rest, it must give a single state and no message of a malformed line.
  AppendToFile(path, "100 200");
  StartReading(path);
  AppendToFile(path, " 1\n");

  ASSERT_TRUE(output_.WaitForStates(1));
  EXPECT_THAT(output_.States(), ElementsAre(VirtualJoystickState{100, 200, 1}));
}

TEST_F(VirtualJoystickReaderTest, SkipsMalformedLinesAndNamesThem) {
  const std::string path = (dir_ / "joystick").string();
  AppendToFile(path, "1 2 3\n# comment\n\nnot a position\n" + std::string(300, '7') + "\n4 5 6\n");
  StartReading(path);

  ASSERT_TRUE(output_.WaitForStates(2));
  EXPECT_THAT(output_.States(),
              ElementsAre(VirtualJoystickState{1, 2, 3}, VirtualJoystickState{4, 5, 6}));
  EXPECT_THAT(output_.Messages(),
              ElementsAre(path + ":4: skipped malformed line \"not a position\"",
                          path + ":5: skipped malformed line \"" + std::string(60, '7') + "...\""));
}

TEST_F(VirtualJoystickReaderTest, ReadsAFileThatAppearsLater) {
  const std::string path = (dir_ / "joystick").string();
  StartReading(path);
  // This wait proves that the reader has tried the path before the file exists.
  ASSERT_TRUE(output_.WaitForMessages(1));  // that it cannot open the path, once
  AppendToFile(path, "1 2 3\n");

  ASSERT_TRUE(output_.WaitForStates(1));
  EXPECT_THAT(output_.States(), ElementsAre(VirtualJoystickState{1, 2, 3}));
}

TEST_F(VirtualJoystickReaderTest, ReopensAFifoForEachWriter) {
  const std::string path = MakeFifo();
  StartReading(path);
  ASSERT_TRUE(WriteToFifo(path, "1 2 3\n4 5 6\n"));
  ASSERT_TRUE(output_.WaitForStates(2));
  ASSERT_TRUE(WriteToFifo(path, "7 8 9"));  // as `echo -n`: closing the FIFO ends the line
  // The state of the unended line comes when its writer closes. Without this wait the next writer
  // could join the same opening and the reader would see "7 8 9oops".
  ASSERT_TRUE(output_.WaitForStates(3));
  ASSERT_TRUE(WriteToFifo(path, "oops\n10 11 12\n"));

  ASSERT_TRUE(output_.WaitForStates(4));
  EXPECT_THAT(output_.States(),
              ElementsAre(VirtualJoystickState{1, 2, 3}, VirtualJoystickState{4, 5, 6},
                          VirtualJoystickState{7, 8, 9}, VirtualJoystickState{10, 11, 12}));
  // Lines are counted from each opening on, so the third writer's first line is line 1.
  EXPECT_THAT(output_.Messages(), ElementsAre(path + ":1: skipped malformed line \"oops\""));
}

// As a script that restarts does: the FIFO deleted and made again. Its next writer finds a
// reader (OpenFifoForWriting gives up when none comes) and its line is read.
TEST_F(VirtualJoystickReaderTest, GoesOverToAFifoMadeAgainAtThePath) {
  const std::string path = MakeFifo();
  StartReading(path);
  ASSERT_TRUE(WriteToFifo(path, "1 2 3\n"));
  ASSERT_TRUE(output_.WaitForStates(1));
  // This removes the name, while the reader's open descriptor still belongs to the old FIFO.
  ASSERT_EQ(unlink(path.c_str()), 0);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

  ASSERT_TRUE(WriteToFifo(path, "4 5 6\n"));
  ASSERT_TRUE(output_.WaitForStates(2));
  EXPECT_THAT(output_.States(),
              ElementsAre(VirtualJoystickState{1, 2, 3}, VirtualJoystickState{4, 5, 6}));
}

// A script that restarts again and again: however the news of the deleted and the new FIFO fall
// between the reader's waits, it goes over to each new one.
TEST_F(VirtualJoystickReaderTest, GoesOverToEachFifoMadeAgainAtThePath) {
  const std::string path = MakeFifo();
  StartReading(path);
  for (int again = 1; again <= 30; ++again) {
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ASSERT_TRUE(WriteToFifo(path, std::to_string(again) + " 2 3\n"));
    // Each round adds one state, so round 7 waits for seven. The wait comes before the next
    // unlink, which could otherwise take a FIFO away with its line unread.
    ASSERT_TRUE(output_.WaitForStates(static_cast<std::size_t>(again))) << "made again " << again;
  }
}

// The old script's writer still holds the deleted FIFO open: the path names another one all the
// same, and that one is read.
TEST_F(VirtualJoystickReaderTest, GoesOverToTheNewFifoWhileTheOldOneStillHasAWriter) {
  const std::string path = MakeFifo();
  StartReading(path);
  // As long as this descriptor is open the old FIFO reports no end of file, so the reader must
  // learn of the change from the path itself.
  const int old = OpenFifoForWriting(path);
  ASSERT_GE(old, 0);
  ASSERT_EQ(write(old, "1 2 3\n", 6), 6);
  ASSERT_TRUE(output_.WaitForStates(1));
  ASSERT_EQ(unlink(path.c_str()), 0);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

  ASSERT_TRUE(WriteToFifo(path, "4 5 6\n"));
  ASSERT_TRUE(output_.WaitForStates(2));
  close(old);
  EXPECT_THAT(output_.States(),
              ElementsAre(VirtualJoystickState{1, 2, 3}, VirtualJoystickState{4, 5, 6}));
}

TEST_F(VirtualJoystickReaderTest, ReadsAFileThatReplacesTheOneItFollows) {
  const std::string path = (dir_ / "joystick").string();
  AppendToFile(path, "1 2 3\n");
  StartReading(path);
  ASSERT_TRUE(output_.WaitForStates(1));
  const std::string next = (dir_ / "joystick.new").string();
  AppendToFile(next, "4 5 6\n");
  // rename puts the finished file in place in one step: there is no moment without a file at the
  // path, and so no failed opening to tell the reader of the change.
  ASSERT_EQ(rename(next.c_str(), path.c_str()), 0);

  ASSERT_TRUE(output_.WaitForStates(2));
  EXPECT_THAT(output_.States(),
              ElementsAre(VirtualJoystickState{1, 2, 3}, VirtualJoystickState{4, 5, 6}));
}

// A plain open of a FIFO for reading blocks until a writer comes, and here none does.
TEST_F(VirtualJoystickReaderTest, StopsWhileAFifoHasNoWriter) {
  const std::string path = MakeFifo();
  StartReading(path);
  reader_.reset();  // hangs here if the reader blocks on the FIFO

  EXPECT_TRUE(output_.States().empty());
}

}  // namespace
