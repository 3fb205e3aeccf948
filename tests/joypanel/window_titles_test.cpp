// The title and the icon of each program's window as a real X server shows them, which is
// where Qt adds an application's display name to a title: velvix and velvix-joypanel on an
// Xvfb server of the test's own, read back with xcb as a window manager reads them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QImage>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/icon_access.h"
#include "tests/support/scratch_files.h"
#include "ui/icon_resource.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A child process with its own environment, killed with the object.
class Child {
 public:
  // The vectors are taken by value because execve wants writable char pointers; they point into
  // these strings, which live until the constructor ends. argv[0] must be a full path, as execve
  // does not search PATH, and the environment given replaces the test's own entirely.
  Child(std::vector<std::string> argv, std::vector<std::string> environment, int keepFd = -1) {
    std::vector<char*> args;
    for (std::string& arg : argv) {
      args.push_back(arg.data());
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
      envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    // Both pointer arrays are complete before the fork, so the child needs no allocation and makes
    // only system calls until the new program takes over.
    pid_ = ::fork();
    if (pid_ == 0) {
      // Descriptors 0 to 2 stay open, so the child's output goes where the test's does. keepFd is
      // the one other descriptor below 256 that it inherits.
      for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) {
          ::close(fd);
        }
      }
      ::execve(args[0], args.data(), envp.data());
      ::_exit(127);
    }
  }
  ~Child() {
    // After a failed fork pid_ is -1, and kill(-1) would signal every process the user may signal.
    // The waitpid leaves no zombie behind.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // A copy would kill and reap the same process a second time.
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Xvfb on a display number it picks itself, told back through a pipe.
class Xvfb {
 public:
  Xvfb() {
    int pipe[2];
    if (::pipe(pipe) != 0) {
      return;
    }
    // Xvfb writes its display number and a newline to the pipe's write end, which therefore has to
    // survive the closing of descriptors in Child. The parent closes its own copy afterwards, so
    // that the read loop sees end of file, instead of blocking for good, if Xvfb exits early.
    server_.emplace(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(pipe[1]),
                                             "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                    std::vector<std::string>{}, pipe[1]);
    ::close(pipe[1]);
    std::string number;
    char c;
    while (::read(pipe[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    ::close(pipe[0]);
    // The display stays empty when no number came, which the test takes as a failed start. Number
    // 1 becomes ":1".
    if (!number.empty()) {
      display_ = ":" + number;
    }
  }
  const std::string& Display() const { return display_; }

 private:
  std::optional<Child> server_;
  std::string display_;
};

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  // The 0 asks the server to create the atom if no client has named it yet. Replies from xcb
  // belong to the caller and are released with free.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

std::vector<std::uint8_t> Property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name) {
  // The length is counted in 32-bit units, so 1 << 20 allows 4 MiB, room for an icon in several
  // sizes. A property that is not set gives an empty vector.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      x, xcb_get_property(x, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr);
  std::vector<std::uint8_t> bytes;
  if (reply != nullptr) {
    const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply));
    bytes.assign(data, data + xcb_get_property_value_length(reply));
    std::free(reply);
  }
  return bytes;
}

// What a window manager would show for the program's one visible top-level window.
struct Shown {
  std::string title;
  std::vector<std::uint32_t> icon;  // _NET_WM_ICON: width, height, pixels, and again per size
};

// Only direct children of the root are searched. That is enough here because no window manager
// runs on this server to put the windows into frames of its own.
std::optional<Shown> ShownWindow(xcb_connection_t* x, pid_t pid) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
  if (tree == nullptr) {
    return std::nullopt;
  }
  std::optional<Shown> shown;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i) {
    const std::vector<std::uint8_t> owner = Property(x, children[i], Atom(x, "_NET_WM_PID"));
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr);
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    std::uint32_t ownerPid = 0;
    // The property is one 32-bit number. With any other size ownerPid stays 0, which matches no
    // child's pid.
    if (owner.size() == 4) {
      std::memcpy(&ownerPid, owner.data(), 4);
    }
    const std::vector<std::uint8_t> name = Property(x, children[i], Atom(x, "_NET_WM_NAME"));
    if (!viewable || ownerPid != static_cast<std::uint32_t>(pid) || name.empty()) {
      continue;
    }
    const std::vector<std::uint8_t> icon = Property(x, children[i], Atom(x, "_NET_WM_ICON"));
    shown =
        Shown{std::string(name.begin(), name.end()), std::vector<std::uint32_t>(icon.size() / 4)};
    std::memcpy(shown->icon.data(), icon.data(), shown->icon.size() * 4);
  }
  std::free(tree);
  return shown;
}

// The 32 x 32 picture among the icon's sizes, as 0xAARRGGBB pixels.
std::vector<std::uint32_t> Icon32(const std::vector<std::uint32_t>& icon) {
  // Each size takes two words plus its pixels: after a 16 x 16 picture, 2 + 256 words long, the
  // next one starts at 258. The bounds check keeps a truncated picture from being read past its
  // end.
  for (std::size_t at = 0; at + 2 <= icon.size();) {
    const std::size_t width = icon[at], height = icon[at + 1];
    if (width == 32 && height == 32 && at + 2 + 32 * 32 <= icon.size()) {
      return {icon.begin() + at + 2, icon.begin() + at + 2 + 32 * 32};
    }
    at += 2 + width * height;
  }
  return {};
}

std::vector<std::uint32_t> VelvixIconPixels() {
  const QImage image = win::IconImageToQImage(VelvixIcon().SixteenColour);
  std::vector<std::uint32_t> pixels;
  // Row by row from the top left, the order _NET_WM_ICON uses, so the two vectors can be compared
  // directly.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      pixels.push_back(image.pixel(x, y));
    }
  }
  return pixels;
}

TEST(WindowTitles, EachProgramsTitleReadsOnceWithVelvixsIcon) {
  if (::access("/usr/bin/Xvfb", X_OK) != 0) {
    GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb; tools/deps test installs it)";
  }
  // Declared before the programs, the server outlives each of them.
  const Xvfb server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  xcb_connection_t* x = xcb_connect(server.Display().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(x), 0);

  struct Case {
    const char* program;
    const char* title;
  };
  for (const Case c : {Case{VELVIX_BIN_DIR "/velvix-joypanel", "Joystick Panel \u2014 Velvix"},
                       Case{VELVIX_BIN_DIR "/velvix", "Velvix"}}) {
    ScratchFolder home;
    std::vector<std::string> environment = {
        "DISPLAY=" + server.Display(),  "QT_QPA_PLATFORM=xcb",
        "HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + home.Path().string(),
        "VELVIX_MIDI_API=alsa",  // no MIDI system here: nothing else to wait for
    };
    // The child gets nothing from the test's environment but these, and only where they are set.
    for (const char* pass : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(pass)) {
        environment.push_back(std::string(pass) + "=" + value);
      }
    }
    // Declared after home, so the program is killed before its folder goes.
    const Child program({c.program}, environment);
    std::optional<Shown> shown;
    // Each program has 30 seconds of its own, polled every 50 ms, until title and 32 x 32 icon are
    // both there.
    for (const auto deadline = Clock::now() + 30s; !shown && Clock::now() < deadline;) {
      std::this_thread::sleep_for(50ms);
      shown = ShownWindow(x, program.Pid());
      if (shown && Icon32(shown->icon).empty()) {
        shown.reset();  // the icon comes a moment after the title
      }
    }
    ASSERT_TRUE(shown) << c.program << " showed no window with a title and an icon";
    EXPECT_EQ(shown->title, c.title) << c.program;
    EXPECT_EQ(Icon32(shown->icon), VelvixIconPixels()) << c.program;
  }
  xcb_disconnect(x);
}

}  // namespace
