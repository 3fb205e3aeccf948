#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

// How often the threads of a process with a name slept and woke again: the sum of their
// voluntary context switches (/proc/PID/task/TID/status) so far. Nullopt when the process has
// no thread of that name, or /proc cannot be read.
std::optional<long> VoluntarySwitches(pid_t pid, const std::string& threadName);
// The same of one thread, from its folder under /proc/PID/task.
std::optional<long> TaskVoluntarySwitches(const std::filesystem::path& task);
