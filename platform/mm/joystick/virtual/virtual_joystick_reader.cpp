#include "platform/mm/joystick/virtual/virtual_joystick_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/mm/joystick/virtual/path_watch.h"
#include "platform/thread_name.h"

namespace mm {
namespace {

// How long one poll() on a FIFO may sleep. Not without end: a FIFO opened again while a writer
// had it open never tells of that writer's going (Linux reports a hang-up only of writers that
// came after the open), so only a read after a while finds the end of its last line.
constexpr int kFifoWaitMs = 100;
constexpr int kFollowMs = 10;  // how often the end of a regular file is looked at again...
// ... where the folder's watch tells of every write: only in case a write goes untold (on a
// network file system, say)
constexpr int kWatchedFollowMs = 250;
constexpr int kReopenMs = 250;  // how often a path that cannot be opened is tried again
constexpr std::size_t kMaxLine = 256;
constexpr std::size_t kShownChars = 60;

std::string ErrorText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// The line as a message can show it: printable ASCII only, and not too much of it.
std::string Shown(const std::string& line, bool tooLong) {
  std::string shown;
  for (const char c : line.substr(0, kShownChars)) {
    shown += (c >= ' ' && c <= '~') ? c : '?';
  }
  if (tooLong || line.size() > kShownChars) {
    shown += "...";
  }
  return "\"" + shown + "\"";
}

}  // namespace

VirtualJoystickReader::VirtualJoystickReader(std::string path, StateSink onState,
                                             MessageSink onMessage)
    : path_(std::move(path)),
      onState_(std::move(onState)),
      onMessage_(std::move(onMessage)),
      watch_(std::make_unique<PathWatch>(path_)) {
  OpenWakePipe();
  try {
    thread_ = std::thread(&VirtualJoystickReader::Run, this);
  } catch (...) {
    CloseWakePipe();
    throw;
  }
}

VirtualJoystickReader::~VirtualJoystickReader() {
  stopping_ = true;
  if (wakeWrite_ >= 0) {
    const char wake = 1;
    [[maybe_unused]] const auto written = write(wakeWrite_, &wake, 1);
  }
  thread_.join();
  CloseWakePipe();
}

// Without the pipe the reader still stops, only later: within one poll timeout.
void VirtualJoystickReader::OpenWakePipe() {
  int ends[2];
  if (pipe(ends) != 0) {
    return;
  }
  for (const int fd : ends) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(fd, F_SETFL, O_NONBLOCK);
  }
  wakeRead_ = ends[0];
  wakeWrite_ = ends[1];
}

void VirtualJoystickReader::CloseWakePipe() {
  for (const int fd : {wakeRead_, wakeWrite_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

void VirtualJoystickReader::Run() {
  NameThisThread("velvix-vjoy");
  while (!stopping_) {
    if (fd_ < 0 && !Open()) {
      Wait(kReopenMs, false);
      continue;
    }
    ReadOnce();
  }
  Close();
}

bool VirtualJoystickReader::Open() {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    Complain(path_ + ": cannot open: " + ErrorText(errno));
    return false;
  }
  struct stat status {};
  fifo_ = fstat(fd_, &status) == 0 && S_ISFIFO(status.st_mode);
  readSinceOpen_ = false;
  line_.clear();
  lineTooLong_ = false;
  lineNumber_ = 0;
  return true;
}

void VirtualJoystickReader::Close() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

void VirtualJoystickReader::ReadOnce() {
  // On a FIFO, wait until a writer has written or gone, or a while; then the read tells which.
  hungUp_ = false;
  if (fifo_) {
    Wait(FifoWaitMs(), true);
  }
  if (stopping_) {
    return;
  }
  char buffer[4096];
  const ssize_t count = read(fd_, buffer, sizeof buffer);
  if (count > 0) {
    readSinceOpen_ = true;
    complained_ = false;
    Consume(buffer, static_cast<std::size_t>(count));
    return;
  }
  if (count < 0 && errno != EAGAIN && errno != EINTR) {
    Complain(path_ + ": cannot read: " + ErrorText(errno));
    Close();
    Wait(kReopenMs, false);
    return;
  }
  // Nothing is left to read in the file open: the moment to go over to the one the path names
  // now, if it names another.
  if (PathMoved()) {
    if (!line_.empty() || lineTooLong_) {
      EndLine();  // what was left without a newline is the old file's last line
    }
    Reopen();
  } else if (count == 0) {
    ReachedEnd();
  }
}

// The end of a regular file is where appended lines will come; a FIFO reads as ended when no
// writer has it open, either because none has come yet or because the writers have closed it.
void VirtualJoystickReader::ReachedEnd() {
  if (!fifo_) {
    RewindIfTruncated();
    Wait(watch_->Fd() >= 0 ? kWatchedFollowMs : kFollowMs, false);
  } else if (readSinceOpen_ || hungUp_) {
    if (!line_.empty() || lineTooLong_) {
      EndLine();  // what the writer left without a newline is its last line
    }
    Reopen();
  } else {
    Wait(kFollowMs, false);  // where a system reports a FIFO without writers as ended, do not spin
  }
}

// Opening the FIFO again before closing it keeps a reader on it throughout, so what a writer
// writes in between stays in the FIFO instead of being thrown away with the last reader.
void VirtualJoystickReader::Reopen() {
  const int old = std::exchange(fd_, -1);
  Open();
  close(old);
}

void VirtualJoystickReader::RewindIfTruncated() {
  struct stat status {};
  const off_t position = lseek(fd_, 0, SEEK_CUR);
  if (fstat(fd_, &status) == 0 && position > status.st_size) {
    lseek(fd_, 0, SEEK_SET);
    line_.clear();
    lineTooLong_ = false;
    lineNumber_ = 0;
  }
}

void VirtualJoystickReader::Consume(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      EndLine();
    } else if (line_.size() < kMaxLine) {
      line_ += data[i];
    } else {
      lineTooLong_ = true;
    }
  }
}

void VirtualJoystickReader::EndLine() {
  ++lineNumber_;
  const VirtualJoystickLine parsed = ParseVirtualJoystickLine(line_);
  if (lineTooLong_ || parsed.kind == VirtualJoystickLineKind::Malformed) {
    onMessage_(path_ + ":" + std::to_string(lineNumber_) + ": skipped malformed line " +
               Shown(line_, lineTooLong_));
  } else if (parsed.kind == VirtualJoystickLineKind::State) {
    onState_(parsed.state);
  }
  line_.clear();
  lineTooLong_ = false;
}

// Where the folder is watched, the path is looked at only when the watch has told of its name;
// elsewhere at every turn.
bool VirtualJoystickReader::PathMoved() {
  if (watch_->Fd() >= 0 && !nameChanged_) {
    return false;
  }
  nameChanged_ = false;
  return PathNamesAnotherFile(path_, fd_);
}

// Not at all when the watch has already told of the path: news that no poll would bring again.
int VirtualJoystickReader::FifoWaitMs() const {
  return nameChanged_ ? 0 : kFifoWaitMs;
}

// Waits up to timeoutMs for the stop, news from the folder's watch and, forData,
// for the file open to have something to read or its writers to have gone.
void VirtualJoystickReader::Wait(int timeoutMs, bool forData) {
  pollfd watched[] = {
      {wakeRead_, POLLIN, 0}, {watch_->Fd(), POLLIN, 0}, {forData ? fd_ : -1, POLLIN, 0}};
  if (poll(watched, 3, timeoutMs) <= 0) {
    return;
  }
  hungUp_ = (watched[2].revents & POLLHUP) != 0;
  if ((watched[1].revents & POLLIN) != 0 && watch_->Drain()) {
    nameChanged_ = true;
  }
}

void VirtualJoystickReader::Complain(const std::string& message) {
  if (!complained_) {
    complained_ = true;
    onMessage_(message);
  }
}

}  // namespace mm
