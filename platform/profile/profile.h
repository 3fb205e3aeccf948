#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace profile {

// The user's profile: named sections of keys, each holding one line of text. The program reads
// integers (and a few texts) from it and writes strings; the rest of the file is none of its
// business.
class Profile {
 public:
  virtual ~Profile() = default;

  // The key's value as a number modulo 65536, or defaultValue (as a 16-bit value) when the key,
  // its section or the whole profile is missing, or the value is not a number.
  virtual std::uint16_t GetProfileInt(const std::string& section, const std::string& key,
                                      int defaultValue) = 0;

  // The key's text, white space around it removed, or defaultValue when the key, its section or
  // the whole profile is missing. For the keys that hold a text, such as a file's path.
  virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) = 0;

  // The names of the keys in section, in the profile's order, each once; empty when the
  // section or the whole profile is missing. For keys that are to be written only when the
  // profile holds them already.
  virtual std::vector<std::string> GetProfileKeyNames(const std::string& section) = 0;

  // Creates or replaces the key with text. False when the profile could not be changed; the
  // profile is then as it was.
  virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                  const std::string& text) = 0;
};

}  // namespace profile
