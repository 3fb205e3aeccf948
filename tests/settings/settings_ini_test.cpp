/*
 * Runs the settings through a real INI file and checks the bytes that end up on disk. Most tests
 * follow one run of the program: an IniProfile reads the file, LoadSettings fills a
 * ConverterState, SaveSettings hands the values back, and the profile writes them when it is
 * committed or destroyed. The file is therefore compared only after that point. The last test
 * watches the folder with inotify to count how often the file is opened and replaced.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

#include "platform/profile/ini_profile.h"
#include "settings/settings.h"
#include "tests/settings/setting_fields.h"
#include "tests/support/scratch_files.h"

namespace {

// Neither the file nor its folder exists at first; the commit creates both.
TEST(SettingsInIniFile, FirstStartGivesDefaultsAndItsCloseCreatesTheSection) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "velvix" / "win.ini";
  ConverterState first;
  profile::IniProfile firstRun(file);

  LoadSettings(first, firstRun);
  SaveSettings(first, firstRun);
  EXPECT_TRUE(firstRun.Commit());

  EXPECT_EQ(SettingFields(first), kDefaultSettingFields);
  EXPECT_EQ(ReadBytes(file),
            "[Sondrik]\nResolution=0\nPeriod=50\nXmsg=0xb0\nXChn=1\nXData=1\nXrev=0\n"
            "Ymsg=0xe0\nYChn=1\nYData=0\nYrev=1\nAmsg=0xb0\nAChn=1\nAData=64\nAup=0\nAdown=127\n"
            "Bmsg=0xb0\nBChn=1\nBData=64\nBup=0\nBdown=127\n");
  ConverterState second;
  // A value off the default of 50, so the comparison shows that the load really set it.
  second.Period = 1;
  profile::IniProfile secondRun(file);
  LoadSettings(second, secondRun);
  EXPECT_EQ(SettingFields(second), kDefaultSettingFields);
}

// Uses values at the edges of the fields' ranges. The load goes through the same profile without a
// commit, so it sees the values just set and not those on disk.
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

// A file that an editor on another system saved with a UTF-8 byte-order mark before its first
// line: the section is read, and a run that changes nothing gives the file back byte for byte.
TEST(SettingsInIniFile, AByteOrderMarkKeepsItsSectionAndIsKeptByteForByte) {
  const std::string text =
      "\xEF\xBB\xBF[Sondrik]\r\nResolution=7\r\nPeriod=20\r\nXmsg=0x90\r\nXChn=3\r\n"
      "XData=60\r\nXrev=1\r\nYmsg=0xc0\r\nYChn=4\r\nYData=0\r\nYrev=0\r\nAmsg=0x90\r\n"
      "AChn=5\r\nAData=62\r\nAup=0\r\nAdown=100\r\nBmsg=0xd0\r\nBChn=6\r\nBData=64\r\n"
      "Bup=1\r\nBdown=2\r\n; mine\r\n";
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, text);
  ConverterState state;
  {
    profile::IniProfile run(file);
    LoadSettings(state, run);
    SaveSettings(state, run);
    EXPECT_TRUE(run.Commit());
  }

  // Channels are one lower here than in the file: XChn=3 gives 2.
  EXPECT_EQ(SettingFields(state), (std::vector<int>{7,    20, 0x90, 2, 60,  1,    0xC0, 3,  0, 0,
                                                    0x90, 4,  62,   0, 100, 0xD0, 5,    64, 1, 2}));
  EXPECT_EQ(ReadBytes(file), text);
}

// What happened to one file of a folder, as inotify tells it.
struct FileEvents {
  int opens = 0;
  int replacements = 0;  // renamed over
};

// Adds up the events waiting for one name. The descriptor must be non-blocking: the read then
// fails once the queue is drained, which ends the loop. Records vary in size, so each step adds
// the header and the length of the name after it.
FileEvents EventsOf(int inotify, const std::string& name) {
  FileEvents events;
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t got; (got = ::read(inotify, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && name == event->name) {
        events.opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
        events.replacements += (event->mask & IN_MOVED_TO) != 0 ? 1 : 0;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return events;
}

// However large the file, a run costs one read at the start and one save at the end.
TEST(SettingsInIniFile, ARunReadsTheFileOnceAndReplacesItOnce) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, "; mine\n[Sondrik]\nPeriod=20\n");
  const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(inotify, 0);
  // The watch starts after the test has written the file and is read out before the test opens it
  // again, so only the run itself is counted.
  ASSERT_GE(::inotify_add_watch(inotify, scratch.Path().c_str(), IN_OPEN | IN_MOVED_TO), 0);
  ConverterState state;
  {
    profile::IniProfile run(file);
    LoadSettings(state, run);
    state.Period = 30;
    SaveSettings(state, run);
  }
  const FileEvents events = EventsOf(inotify, "win.ini");
  ::close(inotify);

  EXPECT_EQ(events.opens, 2) << "read at the start, and once more under the lock to save";
  EXPECT_EQ(events.replacements, 1);
  // Searching backwards from position 0 tests for a prefix. Period keeps its place with its new
  // value, and the missing Resolution goes in after it.
  EXPECT_EQ(ReadBytes(file).rfind("; mine\n[Sondrik]\nPeriod=30\nResolution=0\n", 0), 0u)
      << ReadBytes(file);
}

}  // namespace
