/*
 * Routes messages to window objects found by handle. A posted message waits in its window's queue
 * until a wake event makes the pump take it and pass it to HandleMessage; a sent one goes there
 * directly, or through a blocking call from another thread. HandleMessage looks in the window's
 * message table first and falls back to DefaultProcessing, which dispatches commands and close
 * requests. WindowParts holds the state these steps share, from Create, which makes the pump and
 * the handle, to Destroy, which the Window destructor calls.
 */
#include "platform/win/window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include "platform/win/control.h"
#include "platform/win/window_parts.h"
#include "platform/win/window_registry.h"

namespace win {
namespace {

// Registered with Qt so that the number clashes with no other event type and event() can tell a
// wake from the rest.
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

bool Post(HWND handle, const Message& message, bool replace) {
  return WithWindow(handle, [&](Window& window) {
    // Push decides whether a wake is due; while messages remain, the pump posts the following
    // wakes itself through wakeAgain.
    if (window.Parts().queue.Push(message, replace)) {
      window.Parts().pump->Wake();
    }
  });
}

}  // namespace

void MessagePump::Wake() {
  // postEvent takes ownership of the event and may be called from any thread; the event is
  // delivered on the pump's thread.
  QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
}

bool MessagePump::event(QEvent* event) {
  if (event->type() != kWakeEvent) {
    return QObject::event(event);
  }
  auto taken = parts_.queue.Take();
  if (!taken) {
    return true;
  }
  // Wake again before handling, so the next message gets through even when this handler runs a
  // modal loop.
  if (taken->wakeAgain) {
    Wake();
  }
  // Nobody waits for a posted message, so the result is dropped.
  parts_.owner.HandleMessage(taken->message);
  return true;
}

void WindowParts::Create(QWidget* windowWidget) {
  widget = windowWidget;
  pump = std::make_unique<MessagePump>(*this);
  handle = RegisterWindow(&owner);
}

void WindowParts::Destroy() {
  if (handle != 0) {
    UnregisterWindow(handle);
    // Zeroed so that a second call does not unregister the handle again.
    handle = 0;
  }
  pump.reset();  // pending wakes go with it
  // The control objects let go of their controls before the widgets go.
  for (Control* control : controls) {
    control->Bind(nullptr);
  }
  delete widget.data();
}

void WindowParts::BindControls() {
  for (Control* control : controls) {
    // An id that no child carries gives nullptr here, which leaves that control unbound.
    control->Bind(ControlWidget(control->Id()));
  }
}

QWidget* WindowParts::ControlWidget(int id) const {
  if (widget.isNull()) {
    return nullptr;
  }
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    const QVariant value = child->property("winControlId");
    // A child without the property yields an invalid value that converts to 0, so without the
    // validity test it would match id 0.
    if (value.isValid() && value.toInt() == id) {
      return child;
    }
  }
  return nullptr;
}

Window* WindowParts::Find(HWND handle) {
  return FindWindow(handle);
}

Window::Window() : parts_(std::make_unique<WindowParts>(*this)) {}

Window::~Window() {
  parts_->Destroy();
}

HWND Window::Handle() const {
  return parts_->handle;
}

std::int32_t Window::HandleMessage(Message& message) {
  const auto found = parts_->messageHandlers.find(message.Number);
  // A registered handler replaces the default processing: one for WM_COMMAND has to call
  // DefaultProcessing itself if the command handlers are still to run.
  if (found != parts_->messageHandlers.end()) {
    found->second(message);
  } else {
    DefaultProcessing(message);
  }
  return message.Result;
}

void Window::CloseWindow() {
  // With no close handler set, a close request has no effect.
  if (parts_->closeHandler) {
    parts_->closeHandler();
  }
}

void Window::SetCloseHandler(std::function<void()> handler) {
  parts_->closeHandler = std::move(handler);
}

void Window::DispatchCommand(Message& message) {
  const auto found = parts_->commandHandlers.find(message.WParam);
  if (found != parts_->commandHandlers.end()) {
    found->second(message);
  }
}

void Window::DefaultProcessing(Message& message) {
  switch (message.Number) {
    case WM_COMMAND:
      DispatchCommand(message);
      break;
    case WM_CLOSE:
      CloseWindow();
      break;
    default:
      break;
  }
}

void Window::SetupWindow() {
  parts_->BindControls();
}

void Window::AddHandler(ResponseKind kind, std::uint16_t number,
                        std::function<void(Message&)> handler) {
  auto& table = kind == ResponseKind::Message ? parts_->messageHandlers : parts_->commandHandlers;
  // A later handler for the same number replaces the earlier one.
  table[number] = std::move(handler);
}

void Window::AddControl(Control* control) {
  // The window does not own the control: Destroy unbinds it but does not delete it.
  parts_->controls.push_back(control);
}

bool PostMessage(HWND window, std::uint16_t number, std::uint16_t wParam, std::uint32_t lParam) {
  return Post(window, Message{number, wParam, lParam, 0}, false);
}

bool PostReplacing(HWND window, std::uint16_t number, std::uint16_t wParam, std::uint32_t lParam) {
  return Post(window, Message{number, wParam, lParam, 0}, true);
}

std::int32_t SendMessage(HWND window, std::uint16_t number, std::uint16_t wParam,
                         std::uint32_t lParam) {
  Message message{number, wParam, lParam, 0};
  QObject* pump = nullptr;
  Window* target = FindWindow(window);
  if (target == nullptr) {
    return 0;
  }
  pump = target->Parts().pump.get();
  // A blocking queued call to the current thread would deadlock, so on the window's own thread the
  // handler is called directly.
  if (QThread::currentThread() == pump->thread()) {
    return target->HandleMessage(message);
  }
  // From another thread: handled on the window's thread while this one waits.
  std::int32_t result = 0;
  QMetaObject::invokeMethod(
      pump,
      [window, &message, &result] {
        // Looked up again on the window's thread, since the window may have gone since the first
        // lookup; result then stays 0. The captured references remain valid because the caller is
        // blocked until this returns.
        if (Window* w = FindWindow(window)) {
          result = w->HandleMessage(message);
        }
      },
      Qt::BlockingQueuedConnection);
  return result;
}

bool IsWindow(HWND window) {
  return FindWindow(window) != nullptr;
}

bool SetWindowText(HWND window, const std::string& text) {
  Window* found = FindWindow(window);
  if (found == nullptr || found->Parts().widget.isNull()) {
    return false;
  }
  found->Parts().widget->setWindowTitle(QString::fromStdString(text));
  return true;
}

std::string GetWindowText(HWND window) {
  Window* found = FindWindow(window);
  if (found == nullptr || found->Parts().widget.isNull()) {
    return {};
  }
  return found->Parts().widget->windowTitle().toStdString();
}

}  // namespace win

#include "platform/win/qt_access.h"

namespace win {

QWidget* WindowWidget(HWND window) {
  Window* found = FindWindow(window);
  return found != nullptr ? found->Parts().widget.data() : nullptr;
}

QWidget* ControlWidget(HWND window, int id) {
  Window* found = FindWindow(window);
  return found != nullptr ? found->Parts().ControlWidget(id) : nullptr;
}

}  // namespace win
