// The process's JACK watches: the first to hear of a server's end stops every watch of that
// server, and only those.
#include "platform/mm/midi/midi_jack_watches.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>

namespace {

// Three watches of the server "one" and one of "two", each keyed by its flag.
class JackWatchesTest : public testing::Test {
 protected:
  JackWatchesTest() {
    for (std::size_t i = 0; i < stopped_.size(); ++i) {
      watches_.Add(&stopped_[i], stopped_[i], i < 3 ? "one" : "two");
    }
  }

  std::array<bool, 4> Stopped() const {
    return {stopped_[0].load(), stopped_[1].load(), stopped_[2].load(), stopped_[3].load()};
  }

  mm::JackWatches watches_;
  std::array<std::atomic<bool>, 4> stopped_{};
};

TEST_F(JackWatchesTest, TheFirstToHearOfTheEndStopsEveryWatchOfItsServerAndNoOther) {
  watches_.ServerEnded(&stopped_[1]);
  EXPECT_EQ(Stopped(), (std::array{true, true, true, false}));
  watches_.ServerEnded(&stopped_[3]);
  EXPECT_EQ(Stopped(), (std::array{true, true, true, true}));
}

TEST_F(JackWatchesTest, AWatchRemovedHearsNothingAndStopsNothing) {
  watches_.Remove(&stopped_[0]);
  watches_.ServerEnded(&stopped_[0]);  // a system destroyed as the server went
  EXPECT_EQ(Stopped(), (std::array{false, false, false, false}));
  watches_.ServerEnded(&stopped_[2]);
  EXPECT_EQ(Stopped(), (std::array{false, true, true, false})) << "the removed one untouched";
}

TEST_F(JackWatchesTest, AWatchAddedAfterTheEndIsOfTheServerStartedAgain) {
  watches_.ServerEnded(&stopped_[0]);
  std::atomic<bool> again{false};
  watches_.Add(&again, again, "one");
  EXPECT_FALSE(again.load());
  watches_.ServerEnded(&again);
  EXPECT_TRUE(again.load());
}

}  // namespace
