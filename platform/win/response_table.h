#pragma once

// Handler tables of a window class: entries by message number or by command id, each naming a
// member function of the class, written as one table of plain data per class, e.g.
//
//   win::ResponseTable<MyWindow> MyWindow::Responses() {
//     static constexpr win::ResponseEntry<MyWindow> table[] = {
//         win::EvMessage(WM_COMMAND, &MyWindow::CmCommand),
//         win::EvCommand(300, &MyWindow::Start),
//     };
//     return table;
//   }

#include <cstdint>
#include <span>

#include "platform/win/win_types.h"

namespace win {

enum class ResponseKind { Message, Command };

template <class T>
struct ResponseEntry {
  ResponseKind Kind;
  std::uint16_t Number;  // message number or command id
  void (T::*Handler)(Message&);
};

template <class T>
using ResponseTable = std::span<const ResponseEntry<T>>;

template <class T>
constexpr ResponseEntry<T> EvMessage(std::uint16_t number, void (T::*handler)(Message&)) {
  return {ResponseKind::Message, number, handler};
}

template <class T>
constexpr ResponseEntry<T> EvCommand(std::uint16_t id, void (T::*handler)(Message&)) {
  return {ResponseKind::Command, id, handler};
}

}  // namespace win
