/*
 * Holds one mutex-guarded list of flags filed under server names, so that one report of an end
 * reaches all entries with an equal name. The flags belong to the callers.
 */
#include "platform/mm/midi/midi_jack_watches.h"

#include <algorithm>

namespace mm {

JackWatches& JackWatches::OfProcess() {
  // Never destroyed: libjack's threads may tell of a server's end while the process exits.
  static auto* const watches = new JackWatches;
  return *watches;
}

void JackWatches::Add(const void* key, std::atomic<bool>& stopped, std::string server) {
  const std::lock_guard lock(mutex_);
  watches_.push_back({.key = key, .stopped = &stopped, .server = std::move(server)});
}

// Waits for a running ServerEnded on the mutex, so after this returns the list no longer writes to
// the flag and it may be destroyed.
void JackWatches::Remove(const void* key) {
  const std::lock_guard lock(mutex_);
  std::erase_if(watches_, [key](const Watch& watch) { return watch.key == key; });
}

void JackWatches::ServerEnded(const void* key) {
  const std::lock_guard lock(mutex_);
  const auto heard = std::find_if(watches_.begin(), watches_.end(),
                                  [key](const Watch& watch) { return watch.key == key; });
  if (heard == watches_.end()) {
    return;
  }
  for (const Watch& watch : watches_) {
    if (watch.server == heard->server) {
      watch.stopped->store(true, std::memory_order_release);
    }
  }
}

}  // namespace mm
