#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// Adds text at the end of the file, creating it if need be, and closes it again, as a shell's
// `echo text >> file` does.
inline void AppendToFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::app | std::ios::binary) << text;
}
