#include "platform/win/display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace win {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool UsesX11() {
  const std::string_view platform = Environment("QT_QPA_PLATFORM");
  if (!platform.empty()) {
    return platform.starts_with("xcb");
  }
  return Environment("WAYLAND_DISPLAY").empty();
}

std::string ConnectionProblem(int error, std::string_view display) {
  const std::string name(display);
  switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "DISPLAY=" + name + " names no display";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the X server at " + name + " has no such screen";
    default:
      return "cannot connect to the X server at " + name;
  }
}

}  // namespace

std::optional<std::string> DisplayProblem() {
  if (!UsesX11()) {
    return std::nullopt;
  }
  const std::string_view display = Environment("DISPLAY");
  if (display.empty()) {
    return "DISPLAY is not set";
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == 0) {
    return std::nullopt;
  }
  return ConnectionProblem(error, display);
}

}  // namespace win
