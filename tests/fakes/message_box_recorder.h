#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/message_box.h"
#include "tests/fakes/call_log.h"

// Routes message boxes to a record instead of the screen while it lives. Each box is logged as
// MessageBox(<owner>, "<text>", "<caption>", 0x<style>) where owner is "owner" for a window that
// still exists, "gone" for one that does not, and "none" for no owner. A test may run a step
// while a box is "on screen", as a user would look at the window behind it.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(CallLog* log = nullptr) : log_(log != nullptr ? log : &ownLog_) {
    previous_ = win::SetMessageBoxHook([this](const win::MessageBoxCall& call) {
      Boxes.push_back(call);
      char style[16];
      std::snprintf(style, sizeof style, "0x%02x", call.Style);
      const char* owner = call.Owner == 0 ? "none" : call.OwnerExists ? "owner" : "gone";
      log_->Add(std::string("MessageBox(") + owner + ", \"" + call.Text + "\", \"" + call.Caption +
                "\", " + style + ")");
      if (WhileShown) {
        WhileShown(call);
      }
      return win::IDOK;
    });
  }
  ~MessageBoxRecorder() { win::SetMessageBoxHook(std::move(previous_)); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<win::MessageBoxCall> Boxes;
  std::function<void(const win::MessageBoxCall&)> WhileShown;
  CallLog& Log() { return *log_; }

 private:
  CallLog ownLog_;
  CallLog* log_;
  win::MessageBoxHook previous_;
};
