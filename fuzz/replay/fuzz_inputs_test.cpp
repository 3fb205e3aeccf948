/*
 * Feeds a target's saved inputs, seed corpus first and regressions after, to the same check its
 * fuzzer runs.
 */
#include "fuzz/replay/fuzz_inputs_test.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/scratch_files.h"

namespace {

// The regular files of a folder, in name order; none when it is missing.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error argument a missing folder gives an empty loop instead of an exception, and the
  // test's own assertions then report it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting keeps runs comparable.
  std::sort(files.begin(), files.end());
  return files;
}

TEST_P(FuzzInputs, KeepEveryProperty) {
  const std::filesystem::path fuzzDir = VELVIX_FUZZ_DIR;
  const auto corpus = FilesIn(fuzzDir / "corpus" / GetParam().name);
  const auto regressions = FilesIn(fuzzDir / "regressions" / GetParam().name);
  ASSERT_FALSE(corpus.empty()) << "no seed corpus for " << GetParam().name;
  ASSERT_FALSE(regressions.empty()) << "no regression inputs for " << GetParam().name;
  for (const auto& files : {corpus, regressions}) {
    for (const auto& file : files) {
      // EXPECT rather than ASSERT, so one run names each file that breaks a property.
      EXPECT_EQ(GetParam().check(ReadBytes(file)), std::nullopt) << file.string();
    }
  }
}

}  // namespace
