/*
 * Checks which port names count as the program's own, one name at a time, and that filtering a
 * list removes those names.
 */
#include "platform/mm/midi/midi_port_names.h"

#include <gtest/gtest.h>

namespace {

struct OwnRow {
  const char* port;  // as the MIDI system lists it
  bool own;
};

// The part before the colon decides, case included: "Velvix" alone or with a dash and digits.
// "Velvix-" and "Velvix-beta" lack the digits.
constexpr OwnRow kOwnRows[] = {
    {"Velvix:Velvix", true},
    {"Velvix-01:Velvix output", true},  // JACK's name for a second "Velvix" client
    {"Velvix:Velvix 128:0", true},      // ALSA
    {"Velvix", true},
    {"Velvix-:in", false},
    {"Velvix-beta:in", false},
    {"VelvixSynth:in", false},
    {"velvix:in", false},
    {"synth:Velvix", false},
    {"FLUID Synth (1234):Synth input port (1234:0) 129:0", false},
};

class OwnPortTable : public testing::TestWithParam<OwnRow> {};

TEST_P(OwnPortTable, KnowsVelvixOwnClients) {
  EXPECT_EQ(mm::IsOwnPort(GetParam().port), GetParam().own) << GetParam().port;
}

INSTANTIATE_TEST_SUITE_P(ListedNames, OwnPortTable, testing::ValuesIn(kOwnRows));

TEST(OtherPorts, DropsOwnAndVanishedPortsAndKeepsTheOrder) {
  // The empty string is the vanished port.
  EXPECT_EQ(mm::OtherPorts({"synth:in", "Velvix:Velvix", "", "daw:midi_in", "Velvix-02:x"}),
            (std::vector<std::string>{"synth:in", "daw:midi_in"}));
}

}  // namespace
