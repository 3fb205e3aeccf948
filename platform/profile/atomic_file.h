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

// The name the new text of path has for a moment before it is renamed over path: a hidden file
// beside it (".win.ini.saving" for "win.ini"), only ever made by the holder of path's lock.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& path);

// Gives path the contents text and the permissions mode in one step: the text goes to a new
// file beside it, is flushed to the disk and renamed over path, so that a reader, a crash or a
// full disk leaves the old file or the new one, never a torn one. The new file has no name
// while it is written (where the system allows), and a temporary file that a killed save left
// is removed first, so none ever piles up. Whole blocks of zero bytes are left as holes, so a
// sparse file stays sparse. 0, or the errno of the failed step; path is then unchanged and
// nothing is left beside it. The caller holds the lock that the writers of path share.
int ReplaceFile(const std::filesystem::path& path, std::string_view text, mode_t mode);

}  // namespace profile
