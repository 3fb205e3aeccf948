#pragma once

// What stands behind a Window in Qt. Platform code only: the program never sees Qt.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace win {

// Takes the window's posted messages on the window's thread.
class MessagePump : public QObject {
 public:
  explicit MessagePump(WindowParts& parts) : parts_(parts) {}
  void Wake();

 protected:
  bool event(QEvent* event) override;

 private:
  WindowParts& parts_;
};

struct WindowParts {
  explicit WindowParts(Window& window) : owner(window) {}

  Window& owner;
  HWND handle = 0;
  QPointer<QWidget> widget;  // the window's widget once created; owned by the window
  HMENU menu = 0;
  std::unordered_map<std::uint16_t, std::function<void(Message&)>> messageHandlers;
  std::unordered_map<std::uint16_t, std::function<void(Message&)>> commandHandlers;
  std::vector<Control*> controls;  // in the order they were made
  std::function<void()> closeHandler;
  MessageQueue queue;
  std::unique_ptr<MessagePump> pump;

  // Gives the window its handle and widget; from then on it takes posted messages.
  void Create(QWidget* windowWidget);
  // Takes the handle back and deletes the widget; nothing reaches the window afterwards.
  void Destroy();
  // Binds the control objects to the controls of the widget.
  void BindControls();
  QWidget* ControlWidget(int id) const;

  static Window* Find(HWND handle);
};

}  // namespace win
