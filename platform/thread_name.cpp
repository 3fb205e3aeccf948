/*
 * Names the calling thread through pthreads on Linux, ignoring any failure.
 */
#include "platform/thread_name.h"

#if defined(__linux__)
#include <pthread.h>
#endif

void NameThisThread([[maybe_unused]] const char* name) {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), name);
#endif
}
