#pragma once

// Names the calling thread (at most 15 characters), so that profilers, top -H and the per-thread
// figures in /proc tell the platform's threads from the rest of the process. Where the system
// has no thread names, nothing happens.
void NameThisThread(const char* name);
