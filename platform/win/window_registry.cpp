/*
 * Maps handles to living windows for callers on any thread, with one mutex around each access to
 * the table. Handles count up from 1, so 0 stays free to mean no window.
 */
#include "platform/win/window_registry.h"

#include <mutex>
#include <unordered_map>

namespace win {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<HWND, Window*> windows;
  HWND lastHandle = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

HWND RegisterWindow(Window* window) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const HWND handle = ++registry.lastHandle;
  registry.windows[handle] = window;
  return handle;
}

void UnregisterWindow(HWND handle) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.windows.erase(handle);
}

// The lock is released on return, so the pointer is good only while something else keeps the
// window alive.
Window* FindWindow(HWND handle) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.windows.find(handle);
  return found != registry.windows.end() ? found->second : nullptr;
}

// The action must not call back into the registry: the mutex is not recursive.
bool WithWindow(HWND handle, const std::function<void(Window&)>& action) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.windows.find(handle);
  if (found == registry.windows.end()) {
    return false;
  }
  action(*found->second);
  return true;
}

}  // namespace win
