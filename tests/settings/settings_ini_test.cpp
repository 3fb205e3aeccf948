#include <gtest/gtest.h>

#include "platform/profile/ini_profile.h"
#include "settings/settings.h"
#include "tests/settings/setting_fields.h"
#include "tests/support/scratch_files.h"

namespace {

TEST(SettingsInIniFile, FirstStartGivesDefaultsAndItsCloseCreatesTheSection) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "velvix" / "win.ini";
  ConverterState first;
  profile::IniProfile firstRun(file);

  LoadSettings(first, firstRun);
  SaveSettings(first, firstRun);

  EXPECT_EQ(SettingFields(first), kDefaultSettingFields);
  EXPECT_EQ(ReadBytes(file),
            "[Sondrik]\nResolution=0\nPeriod=50\nXmsg=0xb0\nXChn=1\nXData=1\nXrev=0\n"
            "Ymsg=0xe0\nYChn=1\nYData=0\nYrev=1\nAmsg=0xb0\nAChn=1\nAData=64\nAup=0\nAdown=127\n"
            "Bmsg=0xb0\nBChn=1\nBData=64\nBup=0\nBdown=127\n");
  ConverterState second;
  second.Period = 1;
  profile::IniProfile secondRun(file);
  LoadSettings(second, secondRun);
  EXPECT_EQ(SettingFields(second), kDefaultSettingFields);
}

TEST(SettingsInIniFile, EveryFieldReadsBackAsSaved) {
  ScratchFolder scratch;
  profile::IniProfile ini(scratch / "win.ini");
  ConverterState saved;
  saved.Threshold = 40000;
  saved.Period = 65535;
  saved.XMove = {kEventNone, 15, 127, 1};
  saved.YMove = {kEventNote, 255, 0, 0};
  saved.AButton = {kEventPitchBend, 0, 0, -8192, 8191};
  saved.BButton = {kEventAftertouch, 9, 200, -32768, 32767};

  SaveSettings(saved, ini);
  ConverterState loaded;
  LoadSettings(loaded, ini);

  EXPECT_EQ(SettingFields(loaded), SettingFields(saved));
}

}  // namespace
