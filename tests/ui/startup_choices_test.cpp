#include "ui/startup_choices.h"

#include <gtest/gtest.h>

namespace {

TEST(OutItemsNamed, AreTheItemOfTheWholeTextInAnyCaseElseEveryItemItStarts) {
  const std::vector<std::string> items = {
      "&None",
      "",  // the separator
      "Virtual port (Velvix)",
      "FLUID Synth (1234):Synth input port (1234:0) 128:0",
      "fluidsynth-midi:midi_00",
      "fluidsynth-midi:midi_00 (2)",
      "R&&B Box:in",
  };
  struct Case {
    const char* name;
    std::vector<int> indexes;
  };
  const Case cases[] = {
      {"None", {0}},
      {"&None", {0}},
      {"none", {0}},
      {"NONE", {0}},
      {"&No", {0}},
      {"Virtual port (Velvix)", {2}},
      {"virtual port (velvix)", {2}},
      {"Virtual", {2}},
      {"FLUID Synth", {3}},
      {"fluid", {3, 4, 5}},              // starts three items
      {"fluidsynth-midi:midi_00", {4}},  // the whole text wins over a longer item
      {"fluidsynth-midi:midi_00 (", {5}},
      {"R&B Box:in", {6}},  // "&&" shows as "&"
      {"Virtual port (Velvix) ", {}},
      {"Synth input port", {}},  // only the start of a text counts
      {"", {}},
      {"&", {}},  // the Alt mark does not count: no name at all
      {"&&", {}},
      {"Nothing of the kind", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutItemsNamed(items, c.name), c.indexes) << '"' << c.name << '"';
  }
}

}  // namespace
