#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/win/response_table.h"
#include "platform/win/win_types.h"

namespace win {

class Control;
struct WindowParts;

// A window of the class library. It has a handle, looks up handlers by message number and by
// command id, and takes messages posted from any thread, which it handles on its own thread.
// Messages without a handler get the default processing: a command goes to the command table,
// WM_CLOSE closes the window, anything else has no effect.
class Window {
 public:
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const;  // 0 until the window is created

  // Runs the message's handler, or the default processing, and returns the message's result.
  std::int32_t HandleMessage(Message& message);

  // Asks the window to close, as the Close command of its system menu does.
  void CloseWindow();

  // Who closes this window when asked; a window without one ignores WM_CLOSE.
  void SetCloseHandler(std::function<void()> handler);

  // The window system's parts behind this window (for platform code only).
  WindowParts& Parts() const { return *parts_; }

 protected:
  Window();

  // Adds a class's table to the window's handlers; entries of later calls take precedence. A
  // message reaches its member function through one call of the bound handler.
  template <class T>
  void Respond(T& self, ResponseTable<T> table) {
    for (const ResponseEntry<T>& entry : table) {
      AddHandler(entry.Kind, entry.Number,
                 [&self, handler = entry.Handler](Message& m) { (self.*handler)(m); });
    }
  }

  // The handler of the message's command id (WParam), or no effect.
  void DispatchCommand(Message& message);
  virtual void DefaultProcessing(Message& message);

  // Runs once when the window and its controls exist, before it is shown: binds the control
  // objects to their controls. Overrides call the base first.
  virtual void SetupWindow();

 private:
  friend class Control;
  friend struct WindowParts;
  void AddHandler(ResponseKind kind, std::uint16_t number, std::function<void(Message&)> handler);
  void AddControl(Control* control);

  std::unique_ptr<WindowParts> parts_;
};

// Posts a message to a window's queue from any thread; false when the window does not exist.
bool PostMessage(HWND window, std::uint16_t number, std::uint16_t wParam, std::uint32_t lParam);

// As PostMessage, but a message of the same number still waiting in the queue is taken out, so
// only the newest one is handled.
bool PostReplacing(HWND window, std::uint16_t number, std::uint16_t wParam, std::uint32_t lParam);

// Handles a message at once, on the window's thread, and returns its result (0 when the window
// does not exist).
// For tests only.
std::int32_t SendMessage(HWND window, std::uint16_t number, std::uint16_t wParam,
                         std::uint32_t lParam);

bool IsWindow(HWND window);

// The window's caption, in its title bar; false when there is no such window.
bool SetWindowText(HWND window, const std::string& text);
std::string GetWindowText(HWND window);

}  // namespace win
