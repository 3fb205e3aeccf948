#include "platform/mm/midi/midi_short_message.h"

#include <gtest/gtest.h>

#include "tests/platform/midi/wire_text.h"

namespace {

struct WireRow {
  std::uint32_t message;  // packed as the program sends it
  const char* wire;       // what goes out, "" for refused
};

// Every data byte is 3C or 64 so that a row shows which bytes are kept.
constexpr WireRow kWireRows[] = {
    {0x00643C80, "80 3C 64"},                         // Note Off
    {0x00643C93, "93 3C 64"},                         // Note On, channel 4
    {0x00643CA0, "A0 3C 64"},                         // Polyphonic Key Pressure
    {0x00643CBF, "BF 3C 64"},                         // Control Change, channel 16
    {0x00643CC0, "C0 3C"},                            // Program Change: two bytes
    {0x00003CCF, "CF 3C"},    {0x00643CD0, "D0 3C"},  // Channel Pressure: two bytes
    {0x00643CE0, "E0 3C 64"},                         // Pitch Bend
    {0x00643CF1, "F1 3C"},                            // Time Code quarter frame
    {0x00643CF2, "F2 3C 64"},                         // Song Position
    {0x00643CF3, "F3 3C"},                            // Song Select
    {0x00643CF6, "F6"},                               // Tune Request
    {0x00643CF8, "F8"},                               // Timing Clock
    {0x00643CFA, "FA"},                               // Start
    {0x00643CFB, "FB"},                               // Continue
    {0x00643CFC, "FC"},                               // Stop
    {0x00643CFE, "FE"},                               // Active Sensing
    {0x00643CFF, "FF"},                               // System Reset
    {0xFF643C90, "90 3C 64"},                         // the top byte is no part of the message
    {0x00FFFF90, "90 7F 7F"},                         // a data byte never carries the status bit
    {0x00643C00, ""},                                 // running status: no status byte
    {0x00643C7F, ""},         {0x00643CF0, ""},       // SysEx start
    {0x00643CF7, ""},                                 // SysEx end
    {0x00643CF4, ""},                                 // undefined system statuses
    {0x00643CF5, ""},         {0x00643CF9, ""},      {0x00643CFD, ""},
};

class ShortMessageWire : public testing::TestWithParam<WireRow> {};

TEST_P(ShortMessageWire, SendsTheBytesMidiDefinesForTheStatus) {
  const std::optional<mm::MidiBytes> bytes = mm::ShortMessageBytes(GetParam().message);
  EXPECT_EQ(bytes ? WireText(*bytes) : "", GetParam().wire);
}

INSTANTIATE_TEST_SUITE_P(AllStatusKinds, ShortMessageWire, testing::ValuesIn(kWireRows));

}  // namespace
