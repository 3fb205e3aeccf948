#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/mm/joystick/virtual/virtual_joystick_line.h"

namespace mm {

// Reads the virtual joystick's lines from a path on a thread of its own and hands every state to
// onState, in order, on that thread. A regular file is read to its end and then followed for
// appended lines (as `tail -f` does); a FIFO is reopened each time its writer closes it, so each
// `echo 1 2 3 > fifo` is one writer. Whenever the path comes to name another file (a FIFO
// deleted and made again by a script that restarts, a file replaced), the reader reads what is
// left in the old one and goes over to the new one, so that its writers find a reader. A path
// that cannot be opened is tried again as soon as it is made (or every so often, where the
// folder cannot be watched). Malformed lines are skipped and described to onMessage (by their
// number, counted from each opening of the path, and their text), as are paths that cannot be
// read.
//
// Every wait is a poll() with a timeout on non-blocking descriptors (the file, the watch of its
// folder), and destruction wakes the thread through a pipe, so a FIFO without a writer never
// keeps the reader from stopping.
class PathWatch;

class VirtualJoystickReader {
 public:
  using StateSink = std::function<void(const VirtualJoystickState&)>;
  using MessageSink = std::function<void(const std::string&)>;

  VirtualJoystickReader(std::string path, StateSink onState, MessageSink onMessage);
  ~VirtualJoystickReader();
  VirtualJoystickReader(const VirtualJoystickReader&) = delete;
  VirtualJoystickReader& operator=(const VirtualJoystickReader&) = delete;

 private:
  void OpenWakePipe();
  void CloseWakePipe();
  void Run();
  bool Open();
  void Close();
  void Reopen();
  void ReadOnce();
  void ReachedEnd();
  void RewindIfTruncated();
  void Consume(const char* data, std::size_t size);
  void EndLine();
  bool PathMoved();
  int FifoWaitMs() const;
  void Wait(int timeoutMs, bool forData);
  void Complain(const std::string& message);

  const std::string path_;
  const StateSink onState_;
  const MessageSink onMessage_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<bool> stopping_{false};
  // The reading thread's own.
  std::unique_ptr<PathWatch> watch_;
  bool nameChanged_ = false;  // the watch told of the name since the path was last looked at
  int fd_ = -1;
  bool fifo_ = false;
  bool readSinceOpen_ = false;
  bool hungUp_ = false;      // the last poll saw the writers go
  bool complained_ = false;  // about the path itself, until it can be read again
  std::string line_;
  bool lineTooLong_ = false;
  unsigned lineNumber_ = 0;
  std::thread thread_;  // last: it starts once everything above is set up
};

}  // namespace mm
