// The profile file shared by copies of the program that save at the same moment, and by a save
// that is killed half-way: every reader at any time sees one whole save, never a blend of two,
// and nothing is left beside the file.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/profile/ini_profile.h"
#include "tests/support/scratch_files.h"

namespace {

constexpr int kRounds = 100;
constexpr int kKeysEach = 4;
constexpr int kSharedKeys = 20;  // as many as the program's settings
const std::string kOtherLines = "; the user's own\n[Other]\nkept=yes\n";

using Keys = std::map<std::string, std::string>;

// The keys of section "Sondrik" in text, or nothing when any line is not one the writers or
// the user wrote: a torn or doubled file.
std::optional<Keys> WellFormedKeys(const std::string& text,
                                   const std::string& before = kOtherLines) {
  if (text.compare(0, before.size(), before) != 0) {
    return std::nullopt;
  }
  std::istringstream lines(text.substr(before.size()));
  std::string line;
  Keys keys;
  bool sectionSeen = false;
  while (std::getline(lines, line)) {
    const auto equals = line.find('=');
    if (line == "[Sondrik]" && !sectionSeen) {
      sectionSeen = true;
    } else if (!sectionSeen || equals == line.npos ||
               !keys.emplace(line.substr(0, equals), line.substr(equals + 1)).second) {
      return std::nullopt;
    }
  }
  return keys;
}

// Whether keys are what one whole save of the shared keys left: all of them, with one value.
bool OneWholeSave(const Keys& keys) {
  if (keys.size() != kSharedKeys) {
    return false;
  }
  return std::all_of(keys.begin(), keys.end(),
                     [&](const auto& key) { return key.second == keys.begin()->second; });
}

// "K" + std::to_string(n), built by appending: the operator+ form trips a false -Wrestrict
// warning of GCC 12 when inlined here.
std::string Numbered(const char* prefix, int n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

// A run of a copy of the program that ends by saving the shared keys, all with the value given,
// as its settings are saved: one write after another, the file changed when the profile goes.
void SaveSharedKeys(const std::filesystem::path& file, const std::string& value) {
  profile::IniProfile ini(file);
  for (int key = 0; key < kSharedKeys; ++key) {
    ini.WriteProfileString("Sondrik", Numbered("K", key), value);
  }
}

template <class Body>
pid_t Start(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  return child;
}

// Whether the child has ended, with its exit status in status.
bool Ended(pid_t child, int& status) {
  return child < 0 || ::waitpid(child, &status, WNOHANG) != 0;
}

std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(IniProfileSharing, TwoRunningCopiesKeepEachOthersKeysAndNeverTearTheFile) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, kOtherLines);
  // Saves the keys <prefix>0 ... <prefix>3 with the round's number, kRounds times over.
  const auto saveManyTimes = [&](char prefix) {
    for (int round = 0; round < kRounds; ++round) {
      profile::IniProfile ini(file);
      for (int key = 0; key < kKeysEach; ++key) {
        ini.WriteProfileString("Sondrik", prefix + std::to_string(key), std::to_string(round));
      }
      if (!ini.Commit()) {
        ::_exit(1);
      }
    }
  };

  const pid_t first = Start([&] { saveManyTimes('A'); });
  const pid_t second = Start([&] { saveManyTimes('B'); });
  int firstStatus = -1;
  int secondStatus = -1;
  bool firstEnded = false;
  bool secondEnded = false;
  int tornReads = 0;
  while (!firstEnded || !secondEnded) {
    firstEnded = firstEnded || Ended(first, firstStatus);
    secondEnded = secondEnded || Ended(second, secondStatus);
    tornReads += WellFormedKeys(ReadBytes(file)).has_value() ? 0 : 1;
  }

  ASSERT_TRUE(first > 0 && second > 0);
  EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0);
  EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0);
  EXPECT_EQ(tornReads, 0);
  Keys expected;
  for (const char prefix : {'A', 'B'}) {
    for (int key = 0; key < kKeysEach; ++key) {
      expected[prefix + std::to_string(key)] = std::to_string(kRounds - 1);
    }
  }
  EXPECT_EQ(WellFormedKeys(ReadBytes(file)), expected);
}

TEST(IniProfileSharing, TwoCopiesSavingTheSameKeysAtOnceNeverBlendThem) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, kOtherLines);
  constexpr int kTrials = 40;
  int blends = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const pid_t first = Start([&] { SaveSharedKeys(file, Numbered("A", trial)); });
    const pid_t second = Start([&] { SaveSharedKeys(file, Numbered("B", trial)); });
    int status = 0;
    bool firstEnded = false;
    bool secondEnded = false;
    while (!firstEnded || !secondEnded) {
      firstEnded = firstEnded || Ended(first, status);
      secondEnded = secondEnded || Ended(second, status);
      const auto keys = WellFormedKeys(ReadBytes(file));
      ASSERT_TRUE(keys.has_value()) << "a torn file in trial " << trial;
      blends += keys->empty() || OneWholeSave(*keys) ? 0 : 1;
    }
    const auto keys = WellFormedKeys(ReadBytes(file));
    ASSERT_TRUE(keys.has_value());
    EXPECT_TRUE(OneWholeSave(*keys)) << "trial " << trial << " ended with a blend";
  }
  EXPECT_EQ(blends, 0) << "reads that saw keys of both copies";
}

TEST(IniProfileSharing, SaveKilledAtAnyMomentLeavesTheOldFileOrTheNewAndNothingBeside) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  // Another program's megabytes around the section make each save take a while to write.
  const std::string before = kOtherLines + "[Big]\nbytes=" + std::string(4 << 20, 'x') + "\n";
  WriteBytes(file, before);
  SaveSharedKeys(file, "0");
  std::mt19937 random(12);
  std::uniform_int_distribution<int> moment(0, 40);
  constexpr int kKills = 12;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t saver = Start([&] {
      for (int round = 1;; ++round) {
        SaveSharedKeys(file, std::to_string(round));
      }
    });
    ASSERT_GT(saver, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);

    const auto keys = WellFormedKeys(ReadBytes(file), before);
    ASSERT_TRUE(keys.has_value()) << "torn by kill " << kill;
    EXPECT_TRUE(OneWholeSave(*keys)) << "kill " << kill << " left part of a save";
    const std::set<std::string> entries = FolderEntries(scratch.Path());
    for (const std::string& name : entries) {
      EXPECT_TRUE(name == "win.ini" || name == "win.ini.lock" || name == ".win.ini.saving")
          << name << " left by kill " << kill;
    }
  }
  SaveSharedKeys(file, "last");
  EXPECT_EQ(FolderEntries(scratch.Path()), (std::set<std::string>{"win.ini", "win.ini.lock"}))
      << "a temporary file that a killed save left is gone after the next save";
}

}  // namespace
