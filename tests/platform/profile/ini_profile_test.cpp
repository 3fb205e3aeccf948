/*
 * Checks a profile object against real files in a scratch folder: a test lays down some bytes,
 * reads or writes through the profile, then compares what the disk holds. Writes are collected by
 * WriteProfileString and put into the file by Commit, so tests of saving make both calls and look
 * at the bytes afterwards. Failures are checked through the text on standard error, captured in
 * the process or sent to a file by a forked child. Children are used where a test needs a second
 * owner of the lock, a save that can be killed, or lesser privileges. The last tests change
 * environment variables to see which path is chosen when none is given.
 */
#include "platform/profile/ini_profile.h"

#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/platform/profile/hand_written_ini.h"
#include "tests/support/scratch_files.h"

namespace {

using namespace std::string_literals;

// GoogleTest builds a new fixture object for each test, so each one starts with its own scratch
// folder and no win.ini in it.
class IniProfileFile : public testing::Test {
 protected:
  std::filesystem::path File() const { return scratch_ / "win.ini"; }

  // What a write and its commit printed on standard error.
  static std::string WriteReporting(profile::IniProfile& ini, const std::string& key,
                                    bool& written) {
    testing::internal::CaptureStderr();
    // When the write is refused, Commit is not reached, and the text captured is that of the write
    // alone.
    written = ini.WriteProfileString("Sondrik", key, "1") && ini.Commit();
    return testing::internal::GetCapturedStderr();
  }

  ScratchFolder scratch_;
};

TEST_F(IniProfileFile, KeepsHandWrittenFileButTheOneValue) {
  WriteBytes(File(), kHandWrittenIni);
  profile::IniProfile ini(File());

  EXPECT_TRUE(ini.WriteProfileString("Sondrik", "Xmsg", "0xe0"));
  EXPECT_TRUE(ini.Commit());

  // The tabs around the equals sign and the CRLF survive, as does the later duplicate xmsg=0x90.
  // The search text includes the tab after the name, so it passes over "Xmsg=9" in [Other] and
  // finds the line in [Sondrik].
  EXPECT_EQ(ReadBytes(File()), HandWrittenIniWith("Xmsg\t=\t0xb0\r\n", "Xmsg\t=\t0xe0\r\n"));
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Xmsg", 0), 0xE0);
  EXPECT_EQ(ini.GetProfileInt("Other", "Xmsg", 0), 9);
}

TEST_F(IniProfileFile, MissingFileGivesDefaultsAndStaysMissing) {
  profile::IniProfile ini(File());
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Period", 50), 50);
  EXPECT_TRUE(ini.GetProfileKeyNames("Sondrik").empty());
  // Reading must not create the file; that is left to a save.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// The first of a key or a section counts, whatever the case of its name.
TEST_F(IniProfileFile, ListsAndReadsTheKeysOfTheSectionAsTheFileHoldsThem) {
  WriteBytes(File(), kHandWrittenIni);
  profile::IniProfile ini(File());

  // Xmsg is listed once, in its first spelling, and the Period of the second [sondrik] is not
  // listed at all.
  EXPECT_EQ(ini.GetProfileKeyNames("SONDRIK"), (std::vector<std::string>{"Resolution", "Xmsg"}));
  EXPECT_EQ(ini.GetProfileKeyNames("Last"), std::vector<std::string>{"Z"});
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "XMSG", 0), 0xB0);
  // Period=50 stands in the second [sondrik], which is not looked at, so the caller's default 7
  // comes back.
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Period", 7), 7);
  EXPECT_EQ(ini.GetProfileString("last", "z", "-"), "1");
}

// A text key reads as the file holds it, trimmed, a path with blanks and an "=" too; a write not
// yet committed reads as written, and a missing key, section or file gives the default.
TEST_F(IniProfileFile, ReadsATextAsItStandsOrTheDefault) {
  // The line is split at its first equals sign: the name is SynthFont, and the second sign stays
  // in the value.
  WriteBytes(File(), "[Sondrik]\r\nSynthFont =  /home/me/My Piano=1.sf2 \r\nEmpty=\r\n");
  profile::IniProfile ini(File());
  EXPECT_EQ(ini.GetProfileString("sondrik", "SYNTHFONT", "-"), "/home/me/My Piano=1.sf2");
  // A key that is present but empty counts as found, so the default "-" is not used.
  EXPECT_EQ(ini.GetProfileString("Sondrik", "Empty", "-"), "");
  EXPECT_EQ(ini.GetProfileString("Sondrik", "Missing", "-"), "-");
  EXPECT_EQ(ini.GetProfileString("Other", "SynthFont", "-"), "-");
  EXPECT_TRUE(ini.WriteProfileString("Sondrik", "SynthFont", "/opt/x.sf2"));
  EXPECT_EQ(ini.GetProfileString("Sondrik", "SynthFont", "-"), "/opt/x.sf2");
  profile::IniProfile none(scratch_ / "none.ini");
  EXPECT_EQ(none.GetProfileString("Sondrik", "SynthFont", "-"), "-");
}

TEST_F(IniProfileFile, NewFileAndItsFolderAreCreatedPrivate) {
  const std::filesystem::path file = scratch_ / "velvix" / "win.ini";
  // With a mask of 0 nothing is taken away from the mode asked for, so the 0600 seen below comes
  // from the profile and not from the tester's own umask. The mask belongs to the whole process
  // and is put back before any check.
  const mode_t oldMask = ::umask(0);
  profile::IniProfile ini(file);
  const bool written = ini.WriteProfileString("Sondrik", "Period", "50") && ini.Commit();
  ::umask(oldMask);

  EXPECT_TRUE(written);
  EXPECT_EQ(ReadBytes(file), "[Sondrik]\nPeriod=50\n");
  EXPECT_EQ(PermissionsOf(file), 0600);
}

TEST_F(IniProfileFile, KeepsPermissionsOfExistingFile) {
  WriteBytes(File(), "[Sondrik]\nPeriod=50\n");
  // 0640 differs from the 0600 that a new file gets, so a save that replaced the file without
  // carrying its mode over would show.
  ASSERT_EQ(::chmod(File().c_str(), 0640), 0);
  profile::IniProfile ini(File());

  EXPECT_TRUE(ini.WriteProfileString("Sondrik", "Period", "60"));
  EXPECT_TRUE(ini.Commit());

  EXPECT_EQ(PermissionsOf(File()), 0640);
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Period", 0), 60);
}

TEST_F(IniProfileFile, WritesThroughASymbolicLink) {
  const std::filesystem::path target = scratch_ / "dotfiles" / "win.ini";
  std::filesystem::create_directories(target.parent_path());
  WriteBytes(target, "; mine\n[Sondrik]\nPeriod=50\n");
  std::filesystem::create_symlink(target, File());
  profile::IniProfile ini(File());

  EXPECT_TRUE(ini.WriteProfileString("Sondrik", "Period", "60"));
  EXPECT_TRUE(ini.Commit());

  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(ReadBytes(target), "; mine\n[Sondrik]\nPeriod=60\n");
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Period", 0), 60);
  // The lock's name is made from the link's path, not from the path the link leads to.
  EXPECT_TRUE(std::filesystem::exists(scratch_ / "win.ini.lock")) << "beside the path given";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 1)
      << "nothing beside the link's target";
}

TEST_F(IniProfileFile, KeepsVeryLongLinesAndBinaryBytes) {
  std::string binary;
  // 1,310,720 bytes that run through the byte values 5,120 times. The line feed is swapped for a
  // carriage return, which keeps it one single line; zero bytes, brackets and equals signs stay
  // in.
  for (int i = 0; i < 5 * 256 * 1024; ++i) {
    const char c = static_cast<char>(i % 256);
    binary += c == '\n' ? '\r' : c;
  }
  // The last line has no line end, and the save must not add one when it replaces the 100,000
  // digits.
  const std::string before = "[Bin]\n" + binary + "\n[Sondrik]\nXmsg=" + std::string(100000, '7');
  WriteBytes(File(), before);
  profile::IniProfile ini(File());

  EXPECT_TRUE(ini.WriteProfileString("Sondrik", "Xmsg", "0x90"));
  EXPECT_TRUE(ini.Commit());

  EXPECT_EQ(ReadBytes(File()), "[Bin]\n" + binary + "\n[Sondrik]\nXmsg=0x90");
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Xmsg", 0), 0x90);
}

TEST_F(IniProfileFile, DirectoryInPlaceOfFileGivesDefaultsAndIsNotReplaced) {
  std::filesystem::create_directory(File());
  // A file inside shows afterwards whether the folder was removed or replaced.
  WriteBytes(File() / "inside", "kept");
  profile::IniProfile ini(File());
  // Starts as true, so the false expected below can only come from the write.
  bool written = true;

  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Period", 50), 50);
  const std::string report = WriteReporting(ini, "Period", written);

  EXPECT_FALSE(written);
  EXPECT_NE(report.find(File().string()), std::string::npos) << report;
  EXPECT_NE(report.find("Is a directory"), std::string::npos) << report;
  EXPECT_EQ(ReadBytes(File() / "inside"), "kept");
}

TEST_F(IniProfileFile, FolderThatIsAFileFailsAndStaysAsItWas) {
  WriteBytes(scratch_ / "plain", "not a folder");
  profile::IniProfile ini(scratch_ / "plain" / "win.ini");
  bool written = true;

  const std::string report = WriteReporting(ini, "Period", written);

  EXPECT_FALSE(written);
  EXPECT_NE(report.find((scratch_ / "plain" / "win.ini").string()), std::string::npos) << report;
  EXPECT_NE(report.find("Not a directory"), std::string::npos) << report;
  EXPECT_EQ(ReadBytes(scratch_ / "plain"), "not a folder");
}

TEST_F(IniProfileFile, KeyThatCannotStandInTheFileIsRefused) {
  WriteBytes(File(), kHandWrittenIni);
  profile::IniProfile ini(File());
  bool written = true;

  // Written out, this key would give the line "X=msg=1", which reads back as key X with the value
  // "msg=1".
  const std::string report = WriteReporting(ini, "X=msg", written);

  EXPECT_FALSE(written);
  EXPECT_NE(report.find("Invalid argument"), std::string::npos) << report;
  EXPECT_EQ(ReadBytes(File()), kHandWrittenIni);
}

TEST_F(IniProfileFile, LockFileThatIsAFolderIsTheFileNamed) {
  WriteBytes(File(), "[Sondrik]\nPeriod=50\n");
  std::filesystem::create_directory(scratch_ / "win.ini.lock");
  profile::IniProfile ini(File());
  bool written = true;

  const std::string report = WriteReporting(ini, "Period", written);

  EXPECT_FALSE(written);
  // The report has to name the lock's path, since naming win.ini would send the user to a file
  // with nothing wrong.
  EXPECT_NE(report.find((scratch_ / "win.ini.lock").string() + ": Is a directory"),
            std::string::npos)
      << report;
  EXPECT_EQ(ReadBytes(File()), "[Sondrik]\nPeriod=50\n");
}

TEST_F(IniProfileFile, TemporaryFileOfAKilledSaveGoesWithTheNextSave) {
  // The leftover is cut off in the middle of a key, so any reuse of its bytes would show in the
  // comparison below.
  WriteBytes(scratch_ / ".win.ini.saving", "[Sondrik]\nPer");
  profile::IniProfile ini(File());

  EXPECT_TRUE(ini.WriteProfileString("Sondrik", "Period", "60"));
  EXPECT_TRUE(ini.Commit());

  EXPECT_EQ(ReadBytes(File()), "[Sondrik]\nPeriod=60\n");
  EXPECT_FALSE(std::filesystem::exists(scratch_ / ".win.ini.saving"));
}

// A file of 64 MiB that holds almost nothing: a hole, then the section.
TEST_F(IniProfileFile, SparseFileStaysSparse) {
  constexpr off_t kHole = 64 << 20;
  // The leading line feed ends the long line of zero bytes, so that [Sondrik] starts a line of its
  // own.
  const std::string before = "\n[Sondrik]\nPeriod=50\n";
  {
    const int fd = ::open(File().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Writing at offset 67,108,864 of an empty file leaves the range before it without disk
    // blocks, where the file system supports holes; it reads as zeros.
    ASSERT_EQ(::pwrite(fd, before.data(), before.size(), kHole),
              static_cast<ssize_t>(before.size()));
    ::close(fd);
  }
  profile::IniProfile ini(File());
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Period", 0), 50);

  EXPECT_TRUE(ini.WriteProfileString("Sondrik", "Period", "60"));
  EXPECT_TRUE(ini.Commit());

  struct stat status {};
  ASSERT_EQ(::stat(File().c_str(), &status), 0);
  EXPECT_EQ(ReadBytes(File()), std::string(kHole, '\0') + "\n[Sondrik]\nPeriod=60\n");
  // st_blocks counts units of 512 bytes, so this compares the space really allocated, under 1 MiB,
  // with a file whose length is over 64 MiB.
  EXPECT_LT(status.st_blocks * 512, 1 << 20) << "the hole is kept";
}

// Holds the lock file's lock in a process of its own until that is killed.
pid_t HoldLock(const std::filesystem::path& lockFile) {
  // The pipe tells the parent when the lock is held: the child writes its byte after flock
  // succeeds, and the parent blocks in read until then. A save started earlier could get the lock
  // first.
  int ready[2];
  if (::pipe(ready) != 0) {
    return -1;
  }
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    // The lock lasts as long as the descriptor is open, so the child sleeps here and the kernel
    // releases the lock when it is killed.
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(ready[1], "x", 1) == 1) {
      ::pause();
    }
    ::_exit(1);
  }
  char byte = 0;
  const bool held = holder > 0 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  ::close(ready[1]);
  return held ? holder : -1;
}

TEST_F(IniProfileFile, LockHeldElsewhereIsWaitedForAFewSecondsThenTheSaveFailsAndSaysSo) {
  const std::string before = "[Sondrik]\nPeriod=50\n";
  WriteBytes(File(), before);
  const std::filesystem::path lockFile = scratch_ / "win.ini.lock";
  const pid_t holder = HoldLock(lockFile);
  ASSERT_GT(holder, 0);
  // A second folder keeps the captured output away from the profile and its lock file.
  ScratchFolder reports;
  const std::filesystem::path errorFile = reports / "stderr";

  // The save in a process of its own, ended by the test if it waits for ever: exit code 0 when
  // it failed, 1 when it succeeded.
  const pid_t saver = ::fork();
  if (saver == 0) {
    const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Standard error is redirected in the child alone; the test's own output is not affected.
    if (error < 0 || ::dup2(error, STDERR_FILENO) < 0) {
      ::_exit(3);
    }
    profile::IniProfile ini(File());
    ::_exit(ini.WriteProfileString("Sondrik", "Period", "60") && ini.Commit() ? 1 : 0);
  }
  int status = -1;
  // waitpid returns 0 and leaves status at -1 while the child runs. 200 turns of 100 ms give it 20
  // seconds.
  for (int tenth = 0; tenth < 200 && ::waitpid(saver, &status, WNOHANG) == 0; ++tenth) {
    ::usleep(100000);
  }
  // Has to be worked out before the kill below, whose waitpid overwrites status.
  const bool ended = status != -1;
  if (!ended) {
    ::kill(saver, SIGKILL);
    ::waitpid(saver, &status, 0);
  }
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  const std::string report = ReadBytes(errorFile);

  // Comes after both children are killed or reaped, because a failed ASSERT leaves the test at
  // once.
  ASSERT_TRUE(ended) << "the save still waited after 20 seconds";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  // Two messages are expected: one that the save is waiting, then one that it gave up.
  EXPECT_NE(report.find("waiting for the lock " + lockFile.string()), std::string::npos) << report;
  EXPECT_NE(report.find("cannot lock " + lockFile.string() + ": another program still holds it"),
            std::string::npos)
      << report;
  EXPECT_EQ(ReadBytes(File()), before);
}

// Saves one key as an unprivileged user (root writes anywhere), with standard error going to
// errorFile; the exit code tells: 0 the write failed and the old value still reads, 1 the write
// succeeded, 2 the old value was lost, 3 privileges could not be dropped.
[[noreturn]] void SaveWithoutWriteAccess(const std::filesystem::path& file,
                                         const std::filesystem::path& errorFile) {
  // Opened before the privileges are dropped; the descriptor stays usable afterwards.
  const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (error < 0 || ::dup2(error, STDERR_FILENO) < 0) {
    ::_exit(3);
  }
  constexpr uid_t nobody = 65534;
  // The order matters: groups and group id go first, because after setuid the process may no
  // longer change them.
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
    ::_exit(3);
  }
  profile::IniProfile ini(file);
  // LastFailure must be empty before anything has failed; a text there at this point also ends
  // with exit code 1.
  if (!ini.LastFailure().empty() ||
      (ini.WriteProfileString("Sondrik", "Period", "60") && ini.Commit())) {
    ::_exit(1);
  }
  // What the line on standard error said, for a caller that shows it elsewhere.
  std::fprintf(stderr, "last failure: %s\n", ini.LastFailure().c_str());
  ::_exit(ini.GetProfileInt("Sondrik", "Period", 0) == 50 ? 0 : 2);
}

TEST_F(IniProfileFile, FailedSaveLeavesFileIntactAndIsReported) {
  const std::string before = "; mine\n[Sondrik]\nPeriod=50\n";
  WriteBytes(File(), before);
  // The lock file is made beforehand, and open to all users below, because nothing new can be
  // created once the folder is read-only. The save then gets past its lock and fails at the
  // folder.
  WriteBytes(scratch_ / "win.ini.lock", "");
  ASSERT_EQ(::chmod(File().c_str(), 0644), 0);
  ASSERT_EQ(::chmod((scratch_ / "win.ini.lock").c_str(), 0666), 0);
  // Mode 0555 bars new entries and renames even for the file's owner. It is set back to 0700 after
  // the child ends, so that the contents can be removed again.
  ASSERT_EQ(::chmod(scratch_.Path().c_str(), 0555), 0);
  // Kept outside the scratch folder, which is read-only and whose entries are counted below. The
  // process id keeps runs at the same time apart.
  const std::filesystem::path errorFile = std::filesystem::temp_directory_path() /
                                          ("velvix-profile-stderr-" + std::to_string(::getpid()));

  const pid_t child = ::fork();
  if (child == 0) {
    SaveWithoutWriteAccess(File(), errorFile);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(scratch_.Path().c_str(), 0700);
  const std::string report = ReadBytes(errorFile);
  std::filesystem::remove(errorFile);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_NE(report.find(File().string()), std::string::npos) << report;
  EXPECT_NE(report.find("Permission denied"), std::string::npos) << report;
  // The first line reported must equal LastFailure exactly, without its line end.
  const std::string line = report.substr(0, report.find('\n'));
  EXPECT_NE(report.find("\nlast failure: " + line + "\n"), std::string::npos) << report;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.Path()), {}), 2)
      << "only win.ini and its lock file";
}

// Runs with XDG_CONFIG_HOME and HOME as a row sets them, and puts them back afterwards.
class ProfileLocation : public testing::Test {
 protected:
  ProfileLocation() : config_(Get("XDG_CONFIG_HOME")), home_(Get("HOME")) {}
  // Runs even when an ASSERT ends the test early, so later tests see the environment as it was.
  ~ProfileLocation() override {
    Put("XDG_CONFIG_HOME", config_);
    Put("HOME", home_);
  }
  // Tells an unset variable (nullopt) from an empty one, and copies the text, since a later setenv
  // may invalidate the pointer from getenv.
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  std::optional<std::string> config_;
  std::optional<std::string> home_;
};

TEST_F(ProfileLocation, FollowsXdgConfigHomeElseHome) {
  struct Row {
    std::optional<std::string> config;
    std::string expected;
  };
  // An unset, empty or relative XDG_CONFIG_HOME leads to .config under HOME; an absolute one is
  // used as it stands.
  const Row rows[] = {
      {"/srv/config", "/srv/config/velvix/win.ini"},
      {std::nullopt, "/home/player/.config/velvix/win.ini"},
      {"", "/home/player/.config/velvix/win.ini"},
      {"relative/config", "/home/player/.config/velvix/win.ini"},
  };
  Put("HOME", "/home/player");
  for (const Row& row : rows) {
    Put("XDG_CONFIG_HOME", row.config);
    EXPECT_EQ(profile::DefaultProfilePath(), row.expected) << row.config.value_or("(unset)");
  }
}

TEST_F(ProfileLocation, FolderIsCreatedOnFirstWrite) {
  ScratchFolder scratch;
  Put("XDG_CONFIG_HOME", (scratch / "config").string());
  profile::IniProfile ini;
  // An ASSERT, so that a wrong path stops the test before it writes to some other profile.
  ASSERT_EQ(ini.Path(), scratch / "config" / "velvix" / "win.ini");
  EXPECT_EQ(ini.GetProfileInt("Sondrik", "Period", 50), 50);
  EXPECT_FALSE(std::filesystem::exists(scratch / "config"));

  EXPECT_TRUE(ini.WriteProfileString("Sondrik", "Period", "60"));
  EXPECT_TRUE(ini.Commit());

  EXPECT_EQ(ReadBytes(ini.Path()), "[Sondrik]\nPeriod=60\n");
}

}  // namespace
