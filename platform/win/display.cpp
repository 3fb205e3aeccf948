/*
 * Works out whether Qt will take its X11 platform and, if so, tries the X server itself before Qt
 * does. DisplayProblem holds the decision and gives back a reason; DisplayOpens turns that reason
 * into a line on standard error. The connection is only a trial, closed again at once.
 */
#include "platform/win/display.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace win {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The value that follows Qt's option -name (or --name) on the command line, or "".
std::string_view QtOption(int argc, char** argv, std::string_view name) {
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view option = argv[i];
    // Two dashes are tested before one, so "--platform" and "-platform" both come down to
    // "platform".
    option.remove_prefix(option.starts_with("--") ? 2 : option.starts_with("-") ? 1 : 0);
    if (option == name && argv[i][0] == '-') {
      return argv[i + 1];
    }
  }
  return "";
}

bool UsesX11(int argc, char** argv) {
  std::string_view platform = QtOption(argc, argv, "platform");
  if (platform.empty()) {
    platform = Environment("QT_QPA_PLATFORM");
  }
  // The command line goes before the environment; "xcb:name=value" counts too, as only the
  // beginning is compared.
  if (!platform.empty()) {
    return platform.starts_with("xcb");
  }
  return Environment("WAYLAND_DISPLAY").empty();
}

std::string ConnectionProblem(int error, const std::string& name) {
  switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
      return name + " is not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the X server at " + name + " has no such screen";
    default:
      return "cannot connect to the X server at " + name;
  }
}

}  // namespace

std::optional<std::string> DisplayProblem(int argc, char** argv) {
  if (!UsesX11(argc, argv)) {
    return std::nullopt;
  }
  std::string_view display = QtOption(argc, argv, "display");
  if (display.empty()) {
    display = Environment("DISPLAY");
  }
  if (display.empty()) {
    return "DISPLAY is not set";
  }
  const std::string name(display);
  // xcb_connect returns an object even when it fails, so the error is read from it, before
  // xcb_disconnect frees it on either path.
  xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == 0) {
    return std::nullopt;
  }
  return ConnectionProblem(error, name);
}

bool DisplayOpens(const char* program, int argc, char** argv) {
  if (const auto problem = DisplayProblem(argc, argv)) {
    std::fprintf(stderr, "%s: cannot open a display: %s\n", program, problem->c_str());
    return false;
  }
  return true;
}

}  // namespace win
