#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/profile/ini_profile.h"
#include "tests/support/scratch_files.h"

namespace {

constexpr int kRounds = 100;
constexpr int kKeysEach = 4;
const std::string kOtherLines = "; the user's own\n[Other]\nkept=yes\n";

// Saves the keys <prefix>0 ... <prefix>3 with the round's number, kRounds times over, as a
// running copy of the program would; exits 0 when every write succeeded.
[[noreturn]] void SaveManyTimes(const std::filesystem::path& file, char prefix) {
  profile::IniProfile ini(file);
  for (int round = 0; round < kRounds; ++round) {
    for (int key = 0; key < kKeysEach; ++key) {
      if (!ini.WriteProfileString("Sondrik", prefix + std::to_string(key), std::to_string(round))) {
        ::_exit(1);
      }
    }
  }
  ::_exit(0);
}

// The keys of section "Sondrik" in text, or nothing when any line is not one the writers or
// the user wrote: a torn or doubled file.
std::optional<std::map<std::string, std::string>> WellFormedKeys(const std::string& text) {
  if (text.compare(0, kOtherLines.size(), kOtherLines) != 0) {
    return std::nullopt;
  }
  std::istringstream lines(text.substr(kOtherLines.size()));
  std::string line;
  std::map<std::string, std::string> keys;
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

pid_t Start(const std::filesystem::path& file, char prefix) {
  const pid_t child = ::fork();
  if (child == 0) {
    SaveManyTimes(file, prefix);
  }
  return child;
}

// Whether the child has ended, with its exit status in status.
bool Ended(pid_t child, int& status) {
  return child < 0 || ::waitpid(child, &status, WNOHANG) != 0;
}

TEST(IniProfileSharing, TwoRunningCopiesKeepEachOthersKeysAndNeverTearTheFile) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, kOtherLines);

  const pid_t first = Start(file, 'A');
  const pid_t second = Start(file, 'B');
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
  std::map<std::string, std::string> expected;
  for (const char prefix : {'A', 'B'}) {
    for (int key = 0; key < kKeysEach; ++key) {
      expected[prefix + std::to_string(key)] = std::to_string(kRounds - 1);
    }
  }
  EXPECT_EQ(WellFormedKeys(ReadBytes(file)), expected);
}

}  // namespace
