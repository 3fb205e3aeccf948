#pragma once

#include <memory>
#include <string>

class ProgramRun;

// A real X display of the benchmark's own: Xvfb on the first free display number (it picks one
// itself and says which, -displayfd), without TCP and without a window manager, stopped with the
// object. Xvfb has the MIT-SHM extension, as a desktop's X server has.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Ready() const { return !name_.empty(); }
  const std::string& Problem() const { return problem_; }
  // The value of DISPLAY for clients, ":N".
  const std::string& Name() const { return name_; }

 private:
  std::unique_ptr<ProgramRun> server_;
  std::string name_;
  std::string problem_;
};
