// The JACK server as the MIDI outputs see it, on a real server of the test's own: each output's
// watch hears of the server's end on a thread of its own, and the first to hear of it stops them
// all, so that none opens a client of the dead server (which would free the others' clients).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/mm/midi/midi_jack_system.h"
#include "tests/support/jack_server.h"

namespace {

TEST(JackServerEnd, TheFirstWatchToHearOfItStopsEverySystemOfThatServer) {
  JackServer server;
  if (server.JackdMissing()) {
    GTEST_SKIP() << server.Problem();
  }
  ASSERT_TRUE(server.Running()) << server.Problem();
  // Several, as the synth, the outputs and a count of the destinations each have one: the more
  // watches, the wider apart their threads hear of the end.
  std::vector<std::shared_ptr<mm::JackMidiSystem>> systems;
  for (int i = 0; i < 8; ++i) {
    systems.push_back(mm::JackMidiSystem::Connect());
    ASSERT_NE(systems.back(), nullptr);
    EXPECT_FALSE(systems.back()->Stopped());
  }

  server.Kill();
  const auto anyStopped = [&] {
    for (const auto& system : systems) {
      if (system->Stopped()) {
        return true;
      }
    }
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!anyStopped() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  for (std::size_t i = 0; i < systems.size(); ++i) {
    EXPECT_TRUE(systems[i]->Stopped()) << "system " << i;
  }
  systems.clear();  // before the server's end is cleaned up, as the class asks
}

}  // namespace
