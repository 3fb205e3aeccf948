#include "platform/profile/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace profile {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Reset(-1); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = fd;
  }
  // Closes now, so that a failure of the close is seen: 0 or errno.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Reads to the end of the file into text, which is sized for the expected bytes at once.
int ReadAll(int fd, std::string& text, std::size_t expected) {
  text.resize(expected + 1);  // one more, so the end is seen without growing
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      text.resize(2 * text.size());
    }
    const ssize_t count = ::read(fd, text.data() + used, text.size() - used);
    if (count == 0) {
      text.resize(used);
      return 0;
    }
    if (count < 0 && errno != EINTR) {
      text.clear();
      return errno;
    }
    if (count > 0) {
      used += static_cast<std::size_t>(count);
    }
  }
}

// The file a new text goes to before it replaces the old one. Where the system allows
// (O_TMPFILE, and /proc to name it by), it has no name until it is complete, so a save killed
// while it writes leaves nothing behind; elsewhere it has its temporary name from the start.
class NewFile {
 public:
  explicit NewFile(std::filesystem::path name) : name_(std::move(name)) {
#ifdef O_TMPFILE
    const std::filesystem::path folder = name_.parent_path().empty() ? "." : name_.parent_path();
    if (::access("/proc/self/fd", X_OK) == 0) {
      file_.Reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
      unnamed_ = file_.Get() >= 0;
      if (!unnamed_ && errno != EOPNOTSUPP && errno != EISDIR) {
        error_ = errno;
        return;
      }
    }
#endif
    if (!unnamed_) {
      file_.Reset(::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
      error_ = file_.Get() >= 0 ? 0 : errno;
    }
  }

  int Error() const {
    return error_;
  }
  Descriptor& File() {
    return file_;
  }

  // Gives the complete file its temporary name, if it has none yet, and closes it: 0 or errno.
  int Name() {
    if (unnamed_) {
      const std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return errno;
      }
    }
    return file_.Close();
  }

 private:
  std::filesystem::path name_;
  Descriptor file_{-1};
  bool unnamed_ = false;
  int error_ = 0;
};

// Whether the bytes are all zero.
bool AllZero(std::string_view bytes) {
  return bytes.find_first_not_of('\0') == bytes.npos;
}

int WriteAt(int fd, std::string_view text, off_t offset) {
  while (!text.empty()) {
    const ssize_t count = ::pwrite(fd, text.data(), text.size(), offset);
    if (count < 0 && errno != EINTR) {
      return errno;
    }
    if (count > 0) {
      text.remove_prefix(static_cast<std::size_t>(count));
      offset += count;
    }
  }
  return 0;
}

// Writes text as the file's whole contents, leaving holes where whole blocks are zero: a sparse
// file stays sparse, and no text file has such blocks.
int WriteSparse(int fd, std::string_view text) {
  constexpr std::size_t kBlock = 4096;
  for (std::size_t at = 0; at < text.size(); at += kBlock) {
    const std::string_view block = text.substr(at, kBlock);
    if (block.size() == kBlock && AllZero(block)) {
      continue;
    }
    if (const int error = WriteAt(fd, block, static_cast<off_t>(at)); error != 0) {
      return error;
    }
  }
  return ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 ? 0 : errno;
}

int Fill(Descriptor& file, std::string_view text, mode_t mode) {
  if (::fchmod(file.Get(), mode) != 0) {
    return errno;
  }
  if (const int error = WriteSparse(file.Get(), text); error != 0) {
    return error;
  }
  return ::fsync(file.Get()) == 0 ? 0 : errno;
}

// Makes the rename itself survive a crash; a folder that cannot be synced still holds the file.
void SyncFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) {
    ::fsync(dir.Get());
  }
}

}  // namespace

int ReadRegularFile(const std::filesystem::path& path, FileText& file) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    return errno;
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) {
    return errno;
  }
  if (!S_ISREG(status.st_mode)) {
    return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  }
  file.mode = status.st_mode & 07777;
  return ReadAll(fd.Get(), file.text, static_cast<std::size_t>(status.st_size));
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& path) {
  std::string name = ".";  // appended: GCC 12 warns wrongly of "." + string (its bug 105651)
  name.append(path.filename().string()).append(".saving");
  return path.parent_path() / name;
}

int ReplaceFile(const std::filesystem::path& path, std::string_view text, mode_t mode) {
  const std::filesystem::path temporary = TemporaryFileFor(path);
  ::unlink(temporary.c_str());  // left by a save that was killed between its last two steps
  NewFile file(temporary);
  if (file.Error() != 0) {
    return file.Error();
  }
  int error = Fill(file.File(), text, mode);
  if (error == 0) {
    error = file.Name();
  }
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  const std::filesystem::path folder = path.parent_path();
  SyncFolder(folder.empty() ? "." : folder);
  return 0;
}

}  // namespace profile
