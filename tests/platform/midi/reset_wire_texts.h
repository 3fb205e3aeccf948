#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What every reset of an output sends between its Note Offs and the restoring of the channels
// used: Sustain Off and All Notes Off on channels 1 to 16, as "B0 40 00", "B0 7B 00", ...,
// "BF 7B 00".
inline std::vector<std::string> EveryChannelEndsTexts() {
  std::vector<std::string> texts;
  for (int channel = 0; channel < 16; ++channel) {
    char cc[3];
    std::snprintf(cc, sizeof cc, "B%X", channel);
    texts.push_back(std::string(cc) + " 40 00");
    texts.push_back(std::string(cc) + " 7B 00");
  }
  return texts;
}

// The texts of a whole reset: its Note Offs, EveryChannelEndsTexts(), then what restores the
// channels used.
inline std::vector<std::string> ResetTexts(std::vector<std::string> noteOffs,
                                           const std::vector<std::string>& restored) {
  const std::vector<std::string> middle = EveryChannelEndsTexts();
  noteOffs.insert(noteOffs.end(), middle.begin(), middle.end());
  noteOffs.insert(noteOffs.end(), restored.begin(), restored.end());
  return noteOffs;
}
