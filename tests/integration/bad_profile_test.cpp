// Velvix started on a win.ini that is no INI file, one of several megabytes, and a folder where
// win.ini should be: it starts with the defaults for whatever it cannot read, plays, and closes
// with exit code 0, and what stood there before is still there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/profile/ini_profile.h"
#include "tests/integration/velvix_on_jack.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The twenty keys as a first start writes them, with the values of a profile as it is read back.
struct Key {
  const char* name;
  int value;
};

constexpr Key kDefaults[] = {
    {"Resolution", 0}, {"Period", 50}, {"Xmsg", 0xb0}, {"XChn", 1},  {"XData", 1},
    {"Xrev", 0},       {"Ymsg", 0xe0}, {"YChn", 1},    {"YData", 0}, {"Yrev", 1},
    {"Amsg", 0xb0},    {"AChn", 1},    {"AData", 64},  {"Aup", 0},   {"Adown", 127},
    {"Bmsg", 0xb0},    {"BChn", 1},    {"BData", 64},  {"Bup", 0},   {"Bdown", 127},
};

std::string RandomBytes(std::size_t size) {
  std::mt19937 generator(20240501);  // the same bytes in every run
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(byte(generator));
  }
  return bytes;
}

// Another program's sections by the thousand, around a section of Velvix's own that holds one
// key, the channel of X; about four megabytes.
std::string LargeIni(std::string& sondrik) {
  std::string text = "; a profile shared with many programs\n";
  for (int section = 0; text.size() < 2'000'000; ++section) {
    text += "[Program " + std::to_string(section) + "]\n";
    for (int key = 0; key < 20; ++key) {
      text +=
          "Key" + std::to_string(key) + "=" + std::string(80, static_cast<char>('a' + key)) + "\n";
    }
  }
  sondrik = "[Sondrik]\nXChn=2\n";
  return text + sondrik + text;
}

struct BadProfileCase {
  const char* name;
  // Puts the bad profile in place; what the first move of a capture sends with it.
  void (*make)(const std::filesystem::path& winIni);
  const char* firstX;
  // Checks what stands at the path once the program has closed.
  void (*check)(const std::filesystem::path& winIni, const std::string& stderrText);
};

void PrintTo(const BadProfileCase& row, std::ostream* out) {
  *out << row.name;
}

// The profile as the program reads it back now.
void ExpectReadsBack(const std::filesystem::path& winIni, int xChannel) {
  profile::IniProfile profile(winIni);
  for (const Key& key : kDefaults) {
    const int expected = std::string(key.name) == "XChn" ? xChannel : key.value;
    EXPECT_EQ(profile.GetProfileInt("Sondrik", key.name, -1), expected) << key.name;
  }
}

const BadProfileCase kBadProfiles[] = {
    {"random bytes",
     [](const std::filesystem::path& winIni) { WriteBytes(winIni, RandomBytes(64 * 1024)); },
     "B0 01 40",
     [](const std::filesystem::path& winIni, const std::string&) {
       EXPECT_THAT(ReadBytes(winIni), StartsWith(RandomBytes(64 * 1024))) << "every byte kept";
       ExpectReadsBack(winIni, 1);
     }},
    {"several megabytes",
     [](const std::filesystem::path& winIni) {
       std::string sondrik;
       WriteBytes(winIni, LargeIni(sondrik));
     },
     "B1 01 40",  // its channel 2 is read
     [](const std::filesystem::path& winIni, const std::string&) {
       std::string sondrik;
       const std::string before = LargeIni(sondrik);
       const std::string around = before.substr(0, before.find(sondrik));
       const std::string after = ReadBytes(winIni);
       EXPECT_THAT(after, StartsWith(around + sondrik));
       EXPECT_EQ(after.substr(after.size() - around.size()), around);
       ExpectReadsBack(winIni, 2);
     }},
    {"a folder",
     [](const std::filesystem::path& winIni) {
       std::filesystem::create_directory(winIni);
       WriteBytes(winIni / "notes.txt", "mine\n");
     },
     "B0 01 40",
     [](const std::filesystem::path& winIni, const std::string& stderrText) {
       EXPECT_TRUE(std::filesystem::is_directory(winIni));
       EXPECT_EQ(ReadBytes(winIni / "notes.txt"), "mine\n");
       EXPECT_THAT(stderrText, HasSubstr("cannot write " + winIni.string() + ": Is a directory"));
     }},
};

class BadProfile : public VelvixOnJack, public testing::WithParamInterface<BadProfileCase> {};

TEST_P(BadProfile, StartsWithWhatItCanReadPlaysAndLeavesItInPlace) {
  const BadProfileCase& row = GetParam();
  std::filesystem::create_directories(WinIni().parent_path());
  row.make(WinIni());
  auto synth = AddSynth("synth");
  testing::internal::CaptureStderr();
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    EXPECT_EQ(velvix.Dlg().Period, 50);
    EXPECT_EQ(velvix.Dlg().YMove.Reverse, 1);
    ASSERT_TRUE(velvix.Choose("synth:in"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    EXPECT_THAT(WireTexts(*synth), ElementsAre(row.firstX, "E0 7F 3F"));
  });
  const std::string stderrText = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0);
  row.check(WinIni(), stderrText);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadProfile, testing::ValuesIn(kBadProfiles),
                         [](const testing::TestParamInfo<BadProfileCase>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
