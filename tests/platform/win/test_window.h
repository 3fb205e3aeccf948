/*
 * Gives tests a window with a menu whose incoming messages they can inspect. The constructor hands
 * kTestTemplate, which points to kTestMenu, to DialogWindow and registers the response table;
 * matching messages and commands then reach the private handlers, which append to public vectors.
 * Tests call Create() before they use the handle, then cause a message and read the vectors.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/dialog_window.h"
#include "platform/win/static_control.h"

// A small main window like the program's: a black frame and two static texts under a menu bar
// with a popup and two bar commands. It records the messages its handlers see.
inline const win::MenuTemplate kTestMenu{
    20,
    {
        win::MenuPopup("&File", {win::MenuItem("&New", 201), win::MenuSeparator()}),
        win::MenuItem("&Go", 300),
        win::MenuItem("&Halt", 400, win::MF_GRAYED),
    }};

inline const win::DialogTemplate kTestTemplate{
    "10",
    win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_MINIMIZEBOX,
    17,
    51,
    110,
    13,
    "TestWindowClass",
    &kTestMenu,
    "Test window",
    {
        {win::ControlClass::Static, -1, "", 1, 1, 108, 11,
         win::WS_CHILD | win::WS_VISIBLE | win::SS_BLACKFRAME},
        {win::ControlClass::Static, 101, "X", 3, 3, 45, 8,
         win::WS_CHILD | win::WS_VISIBLE | win::WS_GROUP | win::SS_LEFT},
        {win::ControlClass::Static, 102, "Y", 56, 3, 45, 8,
         win::WS_CHILD | win::WS_VISIBLE | win::WS_GROUP | win::SS_LEFT},
    }};

class TestWindow : public win::DialogWindow {
 public:
  // A log that is passed in must outlive the window, because the destructor writes to it.
  explicit TestWindow(std::vector<std::string>* log = nullptr)
      : win::DialogWindow(kTestTemplate), XText(this, 101, 10), log_(log) {
    Respond(*this, Responses());
  }
  // This body runs before the base class destructor, so the entry tells whether the window still
  // exists at that point.
  ~TestWindow() override {
    if (log_ != nullptr) {
      log_->push_back(std::string("destroying, window exists: ") +
                      (win::IsWindow(Handle()) ? "yes" : "no"));
    }
  }

  std::vector<win::Message> Moves;          // message 0x3A0
  std::vector<win::Message> Buttons;        // message 0x3B5
  std::vector<std::uint16_t> Commands;      // commands 300 and 400
  std::vector<win::Message> PopupsOpening;  // WM_INITMENUPOPUP
  std::function<void()> OnPopupOpening;
  int SetupRuns = 0;
  win::Static XText;

  using win::Window::DispatchCommand;

 protected:
  void SetupWindow() override {
    win::DialogWindow::SetupWindow();
    ++SetupRuns;
  }

 private:
  static win::ResponseTable<TestWindow> Responses() {
    // Static, so the entries outlive this call however ResponseTable refers to them.
    static constexpr win::ResponseEntry<TestWindow> table[] = {
        win::EvMessage(0x3A0, &TestWindow::Move),
        win::EvMessage(0x3B5, &TestWindow::Button),
        win::EvMessage(win::WM_INITMENUPOPUP, &TestWindow::PopupOpening),
        win::EvCommand(300, &TestWindow::Go),
        win::EvCommand(400, &TestWindow::Halt),
    };
    return table;
  }
  void Move(win::Message& m) {
    Moves.push_back(m);
    // A fixed result that a sender can recognise; Button leaves Result as it came.
    m.Result = 7;
  }
  void Button(win::Message& m) { Buttons.push_back(m); }
  void PopupOpening(win::Message& m) {
    PopupsOpening.push_back(m);
    // Calling an empty std::function throws, and tests that do not set the callback leave it
    // empty.
    if (OnPopupOpening) {
      OnPopupOpening();
    }
  }
  void Go(win::Message& m) {
    Commands.push_back(m.WParam);
    m.Result = 1;
  }
  void Halt(win::Message& m) { Commands.push_back(m.WParam); }

  std::vector<std::string>* log_;
};
