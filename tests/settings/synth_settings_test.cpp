// The built-in synth's sound between runs: four keys of section "Sondrik" beside the converter's,
// read only when the section holds them and written only once the sound has changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/ini_profile.h"
#include "settings/settings.h"
#include "tests/fakes/recording_profile.h"
#include "tests/support/scratch_files.h"

void PrintTo(const SynthSound& sound, std::ostream* out) {
  *out << "{\"" << sound.soundFont << "\", " << sound.gain << " dB, reverb " << sound.reverb
       << ", chorus " << sound.chorus << "}";
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Writes = std::vector<std::pair<std::string, std::string>>;

// A profile without them reads nothing and gives the sound a synth starts with.
TEST(SynthSettings, AProfileWithoutTheKeysReadsNoneAndGivesTheDefaultSound) {
  RecordingProfile profile;
  profile.Set("Sondrik", "Xmsg", "0x90");
  EXPECT_EQ(LoadSynthSound(profile), SynthSound{});
  EXPECT_THAT(profile.Calls(), IsEmpty());
  EXPECT_EQ(SynthSound{}, (SynthSound{"", 0, true, true}));
}

TEST(SynthSettings, TheKeysTheSectionHoldsAreReadInTheirForms) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> keys;
    SynthSound sound;
  };
  const Case cases[] = {
      {{{"SynthFont", "/home/me/sf2/My Piano.sf2"}}, {"/home/me/sf2/My Piano.sf2", 0, true, true}},
      {{{"SynthGain", "-6"}}, {"", -6, true, true}},
      {{{"SynthGain", "12"}, {"SynthReverb", "0"}, {"SynthChorus", "0"}}, {"", 12, false, false}},
      {{{"SynthGain", "65530"}}, {"", -6, true, true}},  // modulo 65536, as every number
      {{{"SynthReverb", "2"}, {"SynthChorus", "1"}}, {"", 0, false, true}},    // 1 alone is on
      {{{"SynthReverb", "off"}, {"SynthGain", "loud"}}, {"", 0, true, true}},  // no number
      {{{"synthfont", ""}}, {"", 0, true, true}},
  };
  for (const Case& c : cases) {
    RecordingProfile profile;
    for (const auto& [key, text] : c.keys) {
      profile.Set("Sondrik", key, text);
    }
    EXPECT_EQ(LoadSynthSound(profile), c.sound) << testing::PrintToString(c.keys);
    EXPECT_EQ(profile.Calls().size(), c.keys.size()) << "each key held is read, once";
  }
}

// Written when changed, or when the section holds the key already, so that a sound set back to
// its default does not come back from an old value.
TEST(SynthSettings, AKeyIsWrittenOnceItsValueChangedOrWhenTheSectionHoldsIt) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> held;
    SynthSound sound;
    Writes written;
  };
  const Case cases[] = {
      {{}, SynthSound{}, {}},
      {{}, {"", -3, true, true}, {{"SynthGain", "-3"}}},
      {{}, {"", 0, false, true}, {{"SynthReverb", "0"}}},
      {{},
       {"/opt/Organ.sf2", 17, false, false},
       {{"SynthFont", "/opt/Organ.sf2"},
        {"SynthGain", "17"},
        {"SynthReverb", "0"},
        {"SynthChorus", "0"}}},
      {{{"SynthGain", "-3"}, {"SynthFont", "/opt/Organ.sf2"}},
       SynthSound{},
       {{"SynthFont", ""}, {"SynthGain", "0"}}},
      {{{"SynthChorus", "0"}}, SynthSound{}, {{"SynthChorus", "1"}}},
  };
  for (const Case& c : cases) {
    RecordingProfile profile;
    for (const auto& [key, text] : c.held) {
      profile.Set("Sondrik", key, text);
    }
    SaveSynthSound(c.sound, profile);
    EXPECT_EQ(profile.Written(), c.written) << testing::PrintToString(c.sound);
  }
}

// In a real file: a profile whose user never touched the sound keeps its bytes; one that has it
// keeps it across a save and a load.
TEST(SynthSettingsInIniFile, KeepsAFileWithoutThemAsItIsAndRoundTripsTheirValues) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  const std::string untouched = "[Sondrik]\r\nPeriod=20\r\n; mine\r\n";
  WriteBytes(file, untouched);
  {
    profile::IniProfile ini(file);
    SaveSynthSound(LoadSynthSound(ini), ini);
  }
  EXPECT_EQ(ReadBytes(file), untouched);

  const SynthSound sound{"/home/me/sf2/My Piano.sf2", -40, false, true};
  {
    profile::IniProfile ini(file);
    SaveSynthSound(sound, ini);
  }
  EXPECT_EQ(ReadBytes(file),
            "[Sondrik]\r\nPeriod=20\r\nSynthFont=/home/me/sf2/My Piano.sf2\r\nSynthGain=-40\r\n"
            "SynthReverb=0\r\n; mine\r\n");
  profile::IniProfile ini(file);
  EXPECT_EQ(LoadSynthSound(ini), sound);
}

}  // namespace
