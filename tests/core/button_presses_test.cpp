// What a button sends beyond its one message: a latch, up to three more messages in number
// order, the ups of the mapping set it was pressed under, and the preset buttons' steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/joystick_events.h"
#include "core/mapping_set.h"
#include "tests/core/message_text.h"
#include "tests/fakes/recording_mm_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr ButtonMsg kNote60 = {kEventNote, 0, 60, 0, 100};
constexpr ButtonMsg kNote64 = {kEventNote, 0, 64, 0, 90};
constexpr ButtonMsg kSustain = {kEventController, 1, 64, 0, 127};
constexpr std::size_t kButtonC = 2;
constexpr std::size_t kHatLeft = kFirstHatButton + 3;

// An open output, button A a Note 60 on channel 1.
class Buttons : public testing::Test {
 protected:
  Buttons() {
    state.MidiOut = 7;
    state.AButton = kNote60;
  }
  std::vector<std::string> Sent() const { return MessagesBytes(mm.Sent()); }
  void Press(std::uint16_t bits = JOY_BUTTON1CHG) { OnJoyButtonDown(state, mm, bits); }
  void Release(std::uint16_t bits = JOY_BUTTON1CHG) { OnJoyButtonUp(state, mm, bits); }

  RecordingMmSystem mm;
  ConverterState state;
};

// One row: button A's keys, what happens to it ('d' a press, 'u' a release) and what it sends.
struct PressRow {
  const char* name;
  ButtonKeys keys;
  const char* presses;
  std::vector<std::string> sent;
};

void PrintTo(const PressRow& row, std::ostream* out) {
  *out << row.name;
}

class ButtonPressRows : public Buttons, public testing::WithParamInterface<PressRow> {};

TEST_P(ButtonPressRows, SendInNumberOrder) {
  state.Presses.Keys[0] = GetParam().keys;
  for (const char* c = GetParam().presses; *c != '\0'; ++c) {
    *c == 'd' ? Press() : Release();
  }
  EXPECT_EQ(Sent(), GetParam().sent);
}

constexpr ButtonMsg kNone = kDefaultExtraButton;

const PressRow kPressRows[] = {
    {"a plain button as ever", {}, "du", {"90 3C 64", "90 3C 00"}},
    {"two releases in a row send twice", {}, "duu", {"90 3C 64", "90 3C 00", "90 3C 00"}},
    {"a release whose press was not seen", {}, "u", {"90 3C 00"}},
    {"a latch: press, release, press, release", {.Toggle = true}, "dudu", {"90 3C 64", "90 3C 00"}},
    {"a latch twice round", {.Toggle = true}, "dududu", {"90 3C 64", "90 3C 00", "90 3C 64"}},
    {"a second press without a release between",
     {.Toggle = true},
     "dudduu",
     {"90 3C 64", "90 3C 00", "90 3C 64"}},
    {"a latch's release alone sends nothing", {.Toggle = true}, "u", {}},
    {"three messages: own, 2, 3",
     {.More = {kNote64, kSustain, kNone}},
     "du",
     {"90 3C 64", "90 40 5A", "B1 40 7F", "90 3C 00", "90 40 00", "B1 40 00"}},
    {"message 4 without 2 and 3",
     {.More = {kNone, kNone, kNote64}},
     "du",
     {"90 3C 64", "90 40 5A", "90 3C 00", "90 40 00"}},
    {"a latched chord",
     {.Toggle = true, .More = {kNote64, kNone, kNone}},
     "dudu",
     {"90 3C 64", "90 40 5A", "90 3C 00", "90 40 00"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ButtonPressRows, testing::ValuesIn(kPressRows),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(Buttons, FurtherMessagesGoEvenWhenTheOwnOneIsNone) {
  state.AButton.Event = kEventNone;
  state.Presses.Keys[0].More[1] = kSustain;
  Press();
  Release();
  EXPECT_THAT(Sent(), ElementsAre("B1 40 7F", "B1 40 00"));
}

TEST_F(Buttons, EveryButtonHasItsOwnKeysInTheOneNumbering) {
  state.Extra.Buttons[13] = kNote60;  // P
  state.Extra.Hat[3] = kNote64;       // Hat Left
  state.Presses.Keys[kFirstHatButton - 1].More[0] = kSustain;
  state.Presses.Keys[kHatLeft].Toggle = true;
  OnJoyMoreButtonDown(state, mm, 0x0800 | JOY_HATLEFT);
  OnJoyMoreButtonUp(state, mm, 0x0800 | JOY_HATLEFT);
  OnJoyMoreButtonDown(state, mm, JOY_HATLEFT);
  EXPECT_THAT(Sent(), ElementsAre("90 3C 64", "B1 40 7F", "90 40 5A",  // P, then the hat
                                  "90 3C 00", "B1 40 00",              // P let go; the latch not
                                  "90 40 00"));                        // the hat's next press
}

// A note started under one mapping set ends with its own Note Off under another.
TEST_F(Buttons, AReleaseSendsTheUpsOfTheSetItWasPressedUnder) {
  state.Presses.Keys[0].More[0] = kSustain;
  Press();
  MappingSet other = MappingSetOf(state);
  other.AButton = kNote64;
  other.Keys[0] = {};
  SwitchMappingSet(state, mm, other);
  Release();
  Press();
  Release();
  EXPECT_THAT(Sent(), ElementsAre("90 3C 64", "B1 40 7F", "90 3C 00", "B1 40 00",  // the first set
                                  "90 40 5A", "90 40 00"));                        // the second
}

TEST_F(Buttons, ASwitchLetsGoOfWhatIsLatchedAndKeepsWhatIsHeld) {
  state.Extra.Buttons[0] = kNote64;  // C, held
  state.Presses.Keys[0].Toggle = true;
  Press();
  Release();
  Press(JOY_BUTTON3CHG);
  MappingSet other;
  other.AButton = kSustain;
  SwitchMappingSet(state, mm, other);
  EXPECT_THAT(Sent(), ElementsAre("90 3C 64", "90 40 5A", "90 3C 00"));
  Release(JOY_BUTTON3CHG);
  Press();  // A under the new set, which does not latch
  Release();
  EXPECT_THAT(Sent(),
              ElementsAre("90 3C 64", "90 40 5A", "90 3C 00", "90 40 00", "B1 40 7F", "B1 40 00"));
}

TEST_F(Buttons, WithoutAnOutputAPressIsDroppedAndALatchStaysOff) {
  state.Presses.Keys[0].Toggle = true;
  state.MidiOut = 0;
  Press();
  Release();
  state.MidiOut = 7;
  Press();
  EXPECT_THAT(Sent(), ElementsAre("90 3C 64"));
}

TEST_F(Buttons, TheCapturesEndLetsGoOfLatchesAndForgetsWhereTheAxesStood) {
  state.Presses.Keys[0].Toggle = true;
  state.Extra.Buttons[0] = kNote64;
  OnJoyMove(state, mm, 0);
  Press(JOY_BUTTON1CHG | JOY_BUTTON3CHG);
  OnCaptureEnded(state, mm);
  EXPECT_THAT(Sent(), ElementsAre("90 3C 64", "90 40 5A", "90 3C 00"));
  EXPECT_THAT(state.Positions, testing::Each(std::nullopt));
  Release(JOY_BUTTON1CHG | JOY_BUTTON3CHG);  // the driver's releases: C's Note Off alone
  EXPECT_THAT(Sent(), ElementsAre("90 3C 64", "90 40 5A", "90 3C 00", "90 40 00"));
}

TEST_F(Buttons, PresetButtonsAskForTheirStepsAndSendNothing) {
  state.Extra.Buttons[0] = kNote64;  // C, mapped all the same
  state.Presses.Presets = {.Next = kButtonC, .Previous = 1, .Hold = kHatLeft};
  state.MidiOut = 0;  // a step needs no output
  Press(JOY_BUTTON3CHG);
  Release(JOY_BUTTON3CHG);
  Press(JOY_BUTTON2CHG);
  OnJoyMoreButtonDown(state, mm, JOY_HATLEFT);
  OnJoyMoreButtonUp(state, mm, JOY_HATLEFT);
  Release(JOY_BUTTON2CHG);
  EXPECT_THAT(TakePresetSteps(state.Presses), ElementsAre(PresetStep::Next, PresetStep::Previous,
                                                          PresetStep::Hold, PresetStep::LetGo));
  EXPECT_THAT(TakePresetSteps(state.Presses), IsEmpty());
  state.MidiOut = 7;
  Press(JOY_BUTTON3CHG);
  Release(JOY_BUTTON3CHG);
  Release(JOY_BUTTON3CHG);  // a release of a preset button whose press was not seen
  EXPECT_THAT(mm.Calls(), IsEmpty());
}

// Made a preset button while it plays, a button still ends its note.
TEST_F(Buttons, AButtonHeldAsANoteWhenItBecomesAPresetButtonStillEndsIt) {
  Press();
  state.Presses.Presets.Hold = 0;
  Release();
  Press();
  EXPECT_THAT(Sent(), ElementsAre("90 3C 64", "90 3C 00"));
  EXPECT_THAT(TakePresetSteps(state.Presses), ElementsAre(PresetStep::Hold));
}

// A button named as two preset buttons does the first of Next, Previous and Hold.
TEST_F(Buttons, AButtonNamedTwiceDoesTheFirstStep) {
  state.Presses.Presets = {.Next = std::nullopt, .Previous = 0, .Hold = 0};
  Press();
  Release();
  EXPECT_THAT(TakePresetSteps(state.Presses), ElementsAre(PresetStep::Previous));
}

TEST(ButtonKeyNames, NameEveryButtonAsTheSettingsKeysStart) {
  const std::pair<std::size_t, const char*> names[] = {{0, "A"},     {1, "B"},     {2, "C"},
                                                       {15, "P"},    {16, "HatU"}, {17, "HatR"},
                                                       {18, "HatD"}, {19, "HatL"}};
  for (const auto& [button, name] : names) {
    EXPECT_EQ(ButtonKeyName(button), name);
    EXPECT_EQ(ButtonOfKeyName(name), button) << name;
  }
  const std::pair<const char*, std::optional<std::size_t>> read[] = {
      {"hatl", 19},          {"p", 15},
      {"Q", std::nullopt},   {"", std::nullopt},
      {"Hat", std::nullopt}, {"HatUp", std::nullopt},
      {" A", std::nullopt}};
  for (const auto& [text, button] : read) {
    EXPECT_EQ(ButtonOfKeyName(text), button) << "'" << text << "'";
  }
}

}  // namespace
