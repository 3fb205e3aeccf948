// The presets' files: their names, the folder read each time, a save that is all or nothing
// (also when killed), rename and delete.
#include "settings/preset_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <thread>

#include "tests/fakes/joystick_sets.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Runs good and bad names through PresetNameProblem, which returns nothing for a name that can be
// used and otherwise the sentence to show the user.
TEST(PresetNameProblem, SaysWhyANameCannotBeAFilesName) {
  const std::string sixtyFour(64, 'x');
  // 64 characters but 128 bytes: the limit counts characters, so this name is accepted and one
  // more umlaut is too many.
  const std::string sixtyFourUmlauts = [] {
    std::string name;
    for (int i = 0; i < 64; ++i) {
      name += "\xC3\xA4";  // a-umlaut, two bytes, one character
    }
    return name;
  }();
  // A null problem marks a name that is accepted. The control characters include DEL and U+0085,
  // which takes two bytes in UTF-8. The name with a NUL inside needs its length given, or the
  // string would end before it.
  const std::pair<std::string, const char*> cases[] = {
      {"Lead", nullptr},
      {"Lead 2 (soft) & loud", nullptr},
      {"x", nullptr},
      {"a.b", nullptr},
      {"back\\slash", nullptr},
      {sixtyFour, nullptr},
      {sixtyFourUmlauts, nullptr},
      {"", "A preset needs a name."},
      {sixtyFour + "x", "A preset's name has at most 64 characters."},
      {sixtyFourUmlauts + "\xC3\xA4", "A preset's name has at most 64 characters."},
      {"a/b", "A preset's name cannot hold a \"/\": it is the name of a file."},
      {"/", "A preset's name cannot hold a \"/\": it is the name of a file."},
      {".hidden",
       "A preset's name cannot start with \".\": it is the name of a file, which "
       "would be hidden."},
      {"..",
       "A preset's name cannot start with \".\": it is the name of a file, which would be "
       "hidden."},
      {"tab\there",
       "A preset's name cannot hold a control character, such as a tab or a line "
       "break."},
      {"line\nbreak",
       "A preset's name cannot hold a control character, such as a tab or a "
       "line break."},
      {"del\x7f",
       "A preset's name cannot hold a control character, such as a tab or a line "
       "break."},
      {"c1\xC2\x85",
       "A preset's name cannot hold a control character, such as a tab or a line "
       "break."},
      {std::string("nul\0x", 5),
       "A preset's name cannot hold a control character, such as a "
       "tab or a line break."},
  };
  for (const auto& [name, problem] : cases) {
    // Both sides fall back to "(none)", so a wrong verdict prints as readable text and a null
    // pointer is never compared as a string.
    const std::optional<std::string> said = PresetNameProblem(name);
    EXPECT_EQ(said.value_or("(none)"), problem != nullptr ? problem : "(none)") << name;
  }
}

// A set whose every kind of key is off its default.
MappingSet Lead() {
  // The fields chosen here reach a move, a button, a hat direction, a shape, a latch and further
  // messages. The tests compare it with plain sets to see that a save or load replaces everything.
  MappingSet set;
  set.XMove = {kEventController, 0, 74, 0};
  set.AButton = {kEventNote, 0, 60, 0, 100};
  set.Hat[3] = {kEventNote, 1, 48, 0, 90};
  set.Shapes[1].Dead = 1500;
  // The middle one of the three further messages stays at its default, so the set also has a gap
  // between message 2 and message 4.
  set.Keys[0] = {.Toggle = true,
                 .More = {ButtonMsg{kEventNote, 0, 64, 0, 100}, kDefaultExtraButton,
                          ButtonMsg{kEventController, 0, 1, 0, 127}}};
  return set;
}

// Each test gets a scratch folder of its own and a PresetFiles on a subfolder that does not exist
// yet. The first successful save creates that subfolder; tests that place files by hand must
// create it first.
class Presets : public testing::Test {
 protected:
  // Lists every name in the folder, hidden, lock and temporary files included, which Names()
  // leaves out. The folder must exist, since the iterator throws otherwise.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(files.Folder())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Declared before files, whose initializer uses it: members are built in the order of their
  // declaration.
  ScratchFolder scratch;
  PresetFiles files{scratch / "presets"};
};

TEST_F(Presets, NoFolderHoldsNoPresets) {
  EXPECT_THAT(files.Names(), IsEmpty());
}

// Left out are a directory, hidden names, lock and temporary files, other extensions (the check is
// case-sensitive, so .INI too), an empty name and one with a control character. A link to a file
// counts as a preset. The order ignores case, with "Lead" before "lead" where the names are
// otherwise equal.
TEST_F(Presets, AreTheFolderGoodIniFilesInMenuOrder) {
  std::filesystem::create_directories(files.Folder() / "Folder.ini");
  for (const char* file :
       {"Lead.ini", "bass.ini", "Drums.ini", "lead.ini", ".hidden.ini", "Lead.ini.lock",
        ".Lead.ini.saving", "notes.txt", "Caps.INI", ".ini", "tab\tin.ini"}) {
    WriteBytes(files.Folder() / file, "[Sondrik]\n");
  }
  std::filesystem::create_symlink(files.Folder() / "bass.ini", files.Folder() / "Linked.ini");
  EXPECT_THAT(files.Names(), ElementsAre("bass", "Drums", "Lead", "lead", "Linked"));
}

TEST_F(Presets, ASavedPresetLoadsAsItWasSaved) {
  ASSERT_EQ(files.Save("Lead", FirstAlone(Lead())), std::nullopt);
  const std::string text = ReadBytes(files.PathOf("Lead"));
  // Xmsg comes straight after the section line, because Resolution and Period are no part of a
  // preset.
  EXPECT_EQ(text.substr(0, 15), "[Sondrik]\nXmsg=");
  EXPECT_THAT(text, HasSubstr("Atoggle=1\nA2msg=0x90\n"));
  EXPECT_THAT(text, testing::Not(HasSubstr("Resolution")));
  EXPECT_THAT(text, testing::Not(HasSubstr("Period")));
  // The owner may read and write the file; group and others get no access.
  EXPECT_EQ(PermissionsOf(files.PathOf("Lead")), 0600);

  JoystickSets loaded;
  ASSERT_EQ(files.Load("Lead", loaded), std::nullopt);
  EXPECT_EQ(loaded, FirstAlone(Lead()));
}

// Saved again over the old file, a preset is the new set: keys the old file held at values the
// new set has at their defaults are written back at them, and other lines stay.
TEST_F(Presets, SavedAgainAPresetIsTheNewSetWhole) {
  ASSERT_EQ(files.Save("Lead", FirstAlone(Lead())), std::nullopt);
  WriteBytes(files.PathOf("Lead"), "; my notes\n" + ReadBytes(files.PathOf("Lead")));
  MappingSet plain;
  plain.XMove = {kEventPitchBend, 0, 0, 1};
  ASSERT_EQ(files.Save("Lead", FirstAlone(plain)), std::nullopt);
  // Starting from the old set shows that the load replaces each field: one it left alone would
  // keep Lead's value and differ from plain.
  JoystickSets loaded = FirstAlone(Lead());
  ASSERT_EQ(files.Load("Lead", loaded), std::nullopt);
  EXPECT_EQ(loaded, FirstAlone(plain));
  EXPECT_EQ(ReadBytes(files.PathOf("Lead")).substr(0, 11), "; my notes\n");
}

TEST_F(Presets, ALoadThatFailsSaysWhyAndLeavesTheSet) {
  JoystickSets set = FirstAlone(Lead());
  EXPECT_EQ(files.Load("Gone", set),
            "There is no preset \"Gone\" in " + files.Folder().string() + ".");
  // This name is refused as a name, so the message mentions no folder, unlike the one for a good
  // name without a file.
  EXPECT_EQ(files.Load("../win", set), "There is no preset \"../win\".");
  // Here the name is good and something exists under it, but a directory cannot be read as a
  // preset.
  std::filesystem::create_directories(files.Folder() / "Dir.ini");
  EXPECT_THAT(files.Load("Dir", set).value_or(""), HasSubstr("cannot read"));
  EXPECT_EQ(set, FirstAlone(Lead()));
}

TEST_F(Presets, ASaveOfABadNameWritesNothing) {
  EXPECT_EQ(files.Save(".x", FirstAlone(Lead())), PresetNameProblem(".x"));
  EXPECT_EQ(files.Save("a/b", FirstAlone(Lead())), PresetNameProblem("a/b"));
  // The name is checked before the folder is created, so a refused save leaves no trace on disk.
  EXPECT_FALSE(std::filesystem::exists(files.Folder()));
}

TEST_F(Presets, ASaveThatCannotWriteSaysWhere) {
  std::filesystem::create_directories(files.PathOf("Lead"));  // a folder where the file goes
  EXPECT_THAT(files.Save("Lead", FirstAlone(Lead())).value_or(""),
              HasSubstr("cannot write " + files.PathOf("Lead").string() + ": "));
}

TEST_F(Presets, RenameAndDeleteTakeTheLockFileAlong) {
  ASSERT_EQ(files.Save("Lead", FirstAlone(Lead())), std::nullopt);
  ASSERT_EQ(files.Save("Bass", FirstAlone(MappingSet{})), std::nullopt);
  // A rename never replaces another preset: both are still listed after the two refused attempts.
  EXPECT_EQ(files.Rename("Lead", "Bass"), "There is a preset \"Bass\" already.");
  EXPECT_EQ(files.Rename("Lead", "a/b"), PresetNameProblem("a/b"));
  EXPECT_THAT(files.Names(), ElementsAre("Bass", "Lead"));

  ASSERT_EQ(files.Rename("Lead", "Solo"), std::nullopt);
  EXPECT_THAT(files.Names(), ElementsAre("Bass", "Solo"));
  JoystickSets loaded;
  ASSERT_EQ(files.Load("Solo", loaded), std::nullopt);
  EXPECT_EQ(loaded, FirstAlone(Lead()));
  ASSERT_EQ(files.Delete("Bass"), std::nullopt);
  // Names() would not show a lock file left behind by the rename or the delete, so the raw folder
  // listing is compared.
  EXPECT_EQ(Entries(), (std::set<std::string>{"Solo.ini"}));
  EXPECT_THAT(files.Delete("Bass").value_or(""), HasSubstr("cannot delete"));
}

// Saves that a kill ends at any moment, the preset between two sets, with another program's
// megabytes in the file to make each save take a while: the file is always one of the two whole
// saves, and nothing is left beside it but its lock and, at most, the save's temporary file.
TEST_F(Presets, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNew) {
  const std::string before = "[Big]\nbytes=" + std::string(4 << 20, 'x') + "\n";
  std::filesystem::create_directories(files.Folder());
  MappingSet other = Lead();
  other.AButton.Data1 = 62;
  other.Keys[19].Toggle = true;
  // The two texts the saves below leave: one set saved over the other's file.
  WriteBytes(files.PathOf("Lead"), before);
  // The first save brings in every key either set needs. From then on each save rewrites the same
  // keys, so saving the two sets in turn gives just the two texts recorded here.
  ASSERT_EQ(files.Save("Lead", FirstAlone(other)), std::nullopt);
  ASSERT_EQ(files.Save("Lead", FirstAlone(Lead())), std::nullopt);
  const std::string second = ReadBytes(files.PathOf("Lead"));
  ASSERT_EQ(files.Save("Lead", FirstAlone(other)), std::nullopt);
  const std::string first = ReadBytes(files.PathOf("Lead"));
  ASSERT_NE(first, second);

  // The fixed seed gives the same series of waits, from 0 to 40 milliseconds, on each run; where
  // in a save the kill lands still depends on the machine.
  std::mt19937 random(25);
  std::uniform_int_distribution<int> moment(0, 40);
  for (int kill = 0; kill < 12; ++kill) {
    const pid_t saver = ::fork();
    if (saver == 0) {
      // The child saves the two sets in turn without end and never returns into the test
      // framework; the kill is its only way out.
      for (int round = 0;; ++round) {
        files.Save("Lead", FirstAlone(round % 2 == 0 ? Lead() : other));
      }
    }
    // A failed fork gives -1, and kill with -1 would signal every process this user may signal, so
    // the test must stop here in that case.
    ASSERT_GT(saver, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);

    // The child has been waited for by now, so nothing writes to the file while it is read.
    const std::string text = ReadBytes(files.PathOf("Lead"));
    EXPECT_TRUE(text == first || text == second) << "kill " << kill << " left part of a save";
    for (const std::string& name : Entries()) {
      EXPECT_TRUE(name == "Lead.ini" || name == "Lead.ini.lock" || name == ".Lead.ini.saving")
          << name << " left by kill " << kill;
    }
  }
  // Whatever the kills left beside the preset must not appear as a preset.
  EXPECT_THAT(files.Names(), ElementsAre("Lead"));
}

}  // namespace
