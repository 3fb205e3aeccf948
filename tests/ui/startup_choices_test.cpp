#include "ui/startup_choices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fakes/recording_mm_system.h"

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

namespace {

// An --output that names no item of the Out menu, or several, ends Velvix before any window,
// with the items it could be: Velvix's own and the devices the MIDI system lists.
TEST(CheckStartupOutput, EndsWithTwoAndTheItemsWhenNoItemMatches) {
  struct Case {
    std::optional<std::string> output;
    std::optional<int> status;
    std::string told;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, ""},
      {"surge xt:midi in", std::nullopt, ""},
      {"&virtual", std::nullopt, ""},
      {"none", std::nullopt, ""},
      {"Bass & Drums:in", std::nullopt, ""},
      {"Surge XT:MIDI Out", 2,
       "velvix: --output Surge XT:MIDI Out: the Out menu has no such item; it has: None, Virtual "
       "port (Velvix), Surge XT:MIDI In, Surge XT:MIDI In 2, Bass & Drums:in\n"},
      {"surge xt", 2,
       "velvix: --output surge xt: several items of the Out menu start with it: Surge XT:MIDI In, "
       "Surge XT:MIDI In 2\n"},
  };
  for (const Case& c : cases) {
    CallLog log;
    RecordingMmSystem mm(&log);
    mm.DeviceNames = {"Surge XT:MIDI In", "Surge XT:MIDI In 2", "Bass & Drums:in"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckStartupOutput({.Output = c.output}, mm), c.status) << c.output.value_or("-");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told) << c.output.value_or("-");
    if (!c.output) {
      EXPECT_THAT(log.Entries(), testing::IsEmpty()) << "no --output, nothing asked";
    }
  }
}

}  // namespace
