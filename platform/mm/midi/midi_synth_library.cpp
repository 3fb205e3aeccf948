#include "platform/mm/midi/midi_synth_library.h"

#include <dlfcn.h>

#include <mutex>

namespace mm {

namespace {

// FluidSynth 2 is the library's third ABI.
static_assert(FLUIDSYNTH_VERSION_MAJOR == 2, "the library's name below is FluidSynth 2's");
constexpr const char* kLibraryName = "libfluidsynth.so.3";
constexpr const char* kInstpatchName = "libinstpatch-1.0.so.2";

std::mutex logMutex;
std::string firstError;

void KeepError(int /*level*/, const char* message, void* /*data*/) {
  const std::lock_guard<std::mutex> lock(logMutex);
  if (firstError.empty() && message != nullptr) {
    firstError = message;
  }
}

void Drop(int, const char*, void*) {}

// FluidSynth starts libinstpatch (its DLS loader) in every new synth and ends it in every delete,
// and each start registers libinstpatch's type properties anew, losing the last ones: about 1 KB
// a synth. A start of the process's own, never ended, keeps libinstpatch started across synths.
void KeepInstpatchStarted() {
  void* instpatch = dlopen(kInstpatchName, RTLD_NOW | RTLD_NOLOAD);
  if (instpatch == nullptr) {
    return;  // a FluidSynth without DLS support
  }
  if (auto start = reinterpret_cast<void (*)()>(dlsym(instpatch, "ipatch_init"))) {
    start();
  }
}

void RouteLog(const FluidLibrary& library) {
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
    const bool error = level == FLUID_PANIC || level == FLUID_ERR;
    library.fluid_set_log_function(level, error ? &KeepError : &Drop, nullptr);
  }
}

// Resolves every function, or tells which one is missing.
bool Resolve(void* handle, FluidLibrary& library, std::string& error) {
#define VELVIX_FLUID_RESOLVE(name)                                               \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
  if (library.name == nullptr) {                                                 \
    error = std::string(kLibraryName) + " has no " #name;                        \
    return false;                                                                \
  }
  VELVIX_FLUID_FUNCTIONS(VELVIX_FLUID_RESOLVE)
#undef VELVIX_FLUID_RESOLVE
  return true;
}

bool Open(FluidLibrary& library, std::string& error) {
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : kLibraryName;
    return false;
  }
  if (!Resolve(handle, library, error)) {
    dlclose(handle);
    return false;
  }
  RouteLog(library);
  KeepInstpatchStarted();
  return true;
}

}  // namespace

const FluidLibrary* FluidLibrary::Load(std::string& error) {
  // Called from the driver's one thread. A library installed since a failed try is found by
  // the next one.
  static FluidLibrary library;
  static bool loaded = false;
  if (!loaded) {
    loaded = Open(library, error);
  }
  return loaded ? &library : nullptr;
}

std::string FluidLibrary::TakeError() {
  const std::lock_guard<std::mutex> lock(logMutex);
  std::string error;
  error.swap(firstError);
  return error;
}

}  // namespace mm
