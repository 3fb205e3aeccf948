#pragma once

#include <string>

// A profile as a user might have edited it: other sections, comments, CRLF line ends, blanks
// around names, a duplicate key, a duplicate section and no line end after the last line.
inline const std::string kHandWrittenIni =
    "; Velvix and friends\r\n"
    "[Other]\r\n"
    "Xmsg=9\r\n"
    "\r\n"
    "[Sondrik]\r\n"
    "Resolution = 0   \r\n"
    "; the X axis\r\n"
    "Xmsg\t=\t0xb0\r\n"
    "xmsg=0x90\r\n"
    "\r\n"
    "; the last section\r\n"
    "[sondrik]\r\n"
    "Period=50\r\n"
    "[Last]\r\n"
    "Z=1";

// kHandWrittenIni with its first occurrence of old replaced.
inline std::string HandWrittenIniWith(const std::string& old, const std::string& replacement) {
  std::string text = kHandWrittenIni;
  return text.replace(text.find(old), old.size(), replacement);
}
