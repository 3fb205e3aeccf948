#pragma once

// Handler tables of a window class: entries by message number or by command id, written as one
// table per class, e.g.
//
//   const win::ResponseTable<MyWindow> MyWindow::Responses = {
//       win::EvMessage<MyWindow>(WM_COMMAND, &MyWindow::CmCommand),
//       win::EvCommand<MyWindow>(300, &MyWindow::Start),
//   };

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/win_types.h"

namespace win {

enum class ResponseKind { Message, Command };

template <class T>
struct ResponseEntry {
  ResponseKind Kind;
  std::uint16_t Number;  // message number or command id
  std::function<void(T&, Message&)> Handler;
};

template <class T>
using ResponseTable = std::vector<ResponseEntry<T>>;

template <class T, class F>
ResponseEntry<T> EvMessage(std::uint16_t number, F handler) {
  return {ResponseKind::Message, number, handler};
}

template <class T, class F>
ResponseEntry<T> EvCommand(std::uint16_t id, F handler) {
  return {ResponseKind::Command, id, handler};
}

}  // namespace win
