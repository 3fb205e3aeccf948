#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

// Whole-file reads and replacements for small files that other programs (and other copies of
// this one) read at any time. Failures come back as errno values, never as exceptions.

namespace profile {

struct FileText {
  std::string text;
  mode_t mode = 0600;  // permission bits
};

// Reads the whole of a regular file into file. 0, or the errno of the failure: ENOENT when it
// does not exist, EISDIR for a directory, EINVAL for anything else that is not a regular file
// (a FIFO would block the reader forever).
int ReadRegularFile(const std::filesystem::path& path, FileText& file);

// Gives path the contents text and the permissions mode in one step: the text goes to a new
// file beside it, is flushed to the disk and renamed over path, so that a reader, a crash or a
// full disk leaves the old file or the new one, never a torn one. 0, or the errno of the failed
// step; path is then unchanged and nothing is left beside it.
int ReplaceFile(const std::filesystem::path& path, std::string_view text, mode_t mode);

}  // namespace profile
