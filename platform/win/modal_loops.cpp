#include "platform/win/modal_loops.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

namespace win {
namespace {

struct ModalState {
  std::vector<QPointer<QDialog>> running;  // innermost last
  std::vector<std::function<void()>> waiting;
  bool ended = false;
};

ModalState& State() {
  static ModalState state;
  return state;
}

// From the message loop, so that whoever ran the last loop has returned: that is where a
// waiting action may end what the loop's caller still uses.
void RunWaitingSoon() {
  QTimer::singleShot(0, [] {
    ModalState& state = State();
    if (!state.running.empty()) {
      return;  // a loop started meanwhile: its end comes back here
    }
    std::vector<std::function<void()>> actions = std::move(state.waiting);
    state.waiting.clear();
    for (const auto& action : actions) {
      action();
    }
  });
}

}  // namespace

int ExecModal(QDialog& dialog) {
  ModalState& state = State();
  if (state.ended) {
    return QDialog::Rejected;
  }
  state.running.emplace_back(&dialog);
  const int result = dialog.exec();
  state.running.pop_back();
  if (state.running.empty() && !state.waiting.empty()) {
    RunWaitingSoon();
  }
  return result;
}

bool ModalLoopsEnded() {
  return State().ended;
}

void EndModalLoops() {
  ModalState& state = State();
  state.ended = true;
  for (auto loop = state.running.rbegin(); loop != state.running.rend(); ++loop) {
    if (!loop->isNull()) {
      (*loop)->reject();
    }
  }
}

void AllowModalLoops() {
  State().ended = false;
}

void WhenNoModalLoop(std::function<void()> action) {
  ModalState& state = State();
  state.waiting.push_back(std::move(action));
  if (state.running.empty() && state.waiting.size() == 1) {
    RunWaitingSoon();
  }
}

}  // namespace win
