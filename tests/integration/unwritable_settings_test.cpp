// The real velvix program closing when its settings cannot be written: the settings folder
// read-only, or the disk full. It ends with exit code 0, says on standard error what it could
// not write, and leaves the old win.ini as it was.
//
// Root writes where permission bits forbid it, so the program runs as the user nobody then; a
// full disk is a limit on the size of the files it writes (RLIMIT_FSIZE), whose writes then fail
// with EFBIG as on a full disk.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "tests/integration/program_run.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::HasSubstr;

constexpr uid_t kNobody = 65534;

// A win.ini of another start: a comment, another program's section and one key of Velvix.
constexpr const char* kOldWinIni =
    "; kept by hand\n[Desktop]\nWallpaper=stars.bmp\n\n[Sondrik]\nPeriod=20\n";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// In the child: the user nobody, with no groups of root's.
bool BecomeNobody(const void*) {
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// In the child: no file may grow beyond the size given, and a write beyond it fails instead of
// ending the program.
bool LimitFileSize(const void* size) {
  const auto limit = *static_cast<const rlim_t*>(size);
  const rlimit rlimit{limit, limit};
  return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &rlimit) == 0;
}

class UnwritableSettings : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.Path().empty());
    std::filesystem::create_directories(folder_);
    WriteBytes(winIni_, kOldWinIni);
    // Anyone may look in; only the folder's owner could write, and nobody may not.
    std::filesystem::permissions(scratch_.Path(), std::filesystem::perms(0755));
  }

  // A copy of velvix that the user nobody can run whatever the folders of the build tree allow
  // (a checkout in a folder of root's own, such as mktemp -d makes, is closed to others).
  std::string ProgramForNobody() const {
    const std::filesystem::path copy = scratch_.Path() / "velvix-program";
    std::filesystem::copy_file(VELVIX_BINARY, copy,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(copy, std::filesystem::perms(0755));
    return copy.string();
  }

  // Starts velvix, closes it as the session does once its window is up, and gives its exit
  // status.
  int RunAndClose(ProgramRun::Preparation prepare, const void* data,
                  const std::string& program = VELVIX_BINARY) {
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen",
        "HOME=" + scratch_.Path().string(),
        "XDG_CONFIG_HOME=" + scratch_.Path().string(),
        // No MIDI system is reached, so no library of one writes its own files meanwhile.
        // (libjack keeps a database in /dev/shm that every JACK client of the user shares;
        // made under the file size limit it would be left broken for all of them.)
        "VELVIX_MIDI_API=alsa",
    };
    for (const char* pass : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(pass)) {
        environment.push_back(std::string(pass) + "=" + value);
      }
    }
    ProgramRun velvix(program, environment, prepare, data);
    EXPECT_TRUE(velvix.Started());
    EXPECT_TRUE(velvix.WaitUntilItCatches(SIGTERM)) << "the window never came up:\n"
                                                    << velvix.Output();
    velvix.Signal(SIGTERM);
    const int status = velvix.ExitStatus();
    output_ = velvix.Output();
    return status;
  }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_ / "velvix";
  const std::filesystem::path winIni_ = folder_ / "win.ini";
  std::string output_;
};

TEST_F(UnwritableSettings, ReadOnlyFolderKeepsTheOldFileAndSaysSo) {
  std::filesystem::permissions(folder_, std::filesystem::perms(0555));
  std::filesystem::permissions(winIni_, std::filesystem::perms(0444));
  const bool root = ::geteuid() == 0;

  EXPECT_EQ(
      root ? RunAndClose(BecomeNobody, nullptr, ProgramForNobody()) : RunAndClose(nullptr, nullptr),
      0)
      << output_;
  EXPECT_EQ(ReadBytes(winIni_), kOldWinIni);
  EXPECT_THAT(FolderEntries(), testing::ElementsAre("win.ini"));
  // The first file it cannot make is the lock file beside win.ini.
  EXPECT_THAT(output_, HasSubstr("cannot lock " + winIni_.string() +
                                 ".lock: Permission denied\n"
                                 "velvix: the settings were not saved\n"));
  EXPECT_EQ(Count(output_, "cannot "), 1u) << output_;
}

// The twenty keys make the file grow beyond the limit.
TEST_F(UnwritableSettings, FullDiskKeepsTheOldFileAndSaysSo) {
  const rlim_t limit = std::string(kOldWinIni).size();

  EXPECT_EQ(RunAndClose(LimitFileSize, &limit), 0) << output_;
  EXPECT_EQ(ReadBytes(winIni_), kOldWinIni);
  EXPECT_THAT(FolderEntries(), testing::ElementsAre("win.ini", "win.ini.lock"))
      << "nothing half written is left";
  EXPECT_THAT(output_, HasSubstr("cannot write " + winIni_.string() +
                                 ": File too large\n"
                                 "velvix: the settings were not saved\n"));
  EXPECT_EQ(Count(output_, "cannot "), 1u) << output_;
}

}  // namespace
