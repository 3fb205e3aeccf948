// VELVIX_VIRTUAL_JOYSTICK as PATH is read: several paths separated by ':', empty parts none, at
// most four, and the names SDL lists them under.
#include "platform/mm/joystick/virtual/virtual_joystick_paths.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using mm::VirtualJoystickPaths;

// The expected split has two lists: the paths in use, at most four, and the ones past that limit
// in their order. In "a::b:c:d:e:f" the empty part takes up no place, so a to d fill the first
// list and e and f go to the second.
struct PathsCase {
  const char* value;
  VirtualJoystickPaths split;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PathsCase.
void PrintTo(const PathsCase& row, std::ostream* out) {
  *out << '"' << row.value << '"';
}

class VirtualJoystickPathsTest : public testing::TestWithParam<PathsCase> {};

TEST_P(VirtualJoystickPathsTest, AreSeparatedByColonsAsPathsAre) {
  const PathsCase& row = GetParam();
  EXPECT_EQ(mm::SplitVirtualJoystickPaths(row.value), row.split);
}

const PathsCase kPaths[] = {
    {"", {}},
    {"/tmp/one", {{"/tmp/one"}, {}}},
    {"/tmp/one:/tmp/two", {{"/tmp/one", "/tmp/two"}, {}}},
    {"relative/path:./here", {{"relative/path", "./here"}, {}}},
    {":", {}},
    {"::/tmp/one::/tmp/two:", {{"/tmp/one", "/tmp/two"}, {}}},
    {"a:b:c:d", {{"a", "b", "c", "d"}, {}}},
    {"a:b:c:d:e", {{"a", "b", "c", "d"}, {"e"}}},
    {"a::b:c:d:e:f", {{"a", "b", "c", "d"}, {"e", "f"}}},
    {"/tmp/with space:/tmp/tab\there", {{"/tmp/with space", "/tmp/tab\there"}, {}}},
    {"/tmp/one:/tmp/one", {{"/tmp/one", "/tmp/one"}, {}}},
};

INSTANTIATE_TEST_SUITE_P(Values, VirtualJoystickPathsTest, testing::ValuesIn(kPaths));

// The index counts from 0 and the shown number from 1: index 1 gives "2", and index 3, the last of
// four paths, gives "4".
TEST(VirtualJoystickNameTest, IsTheFirstsAndThenNumbered) {
  EXPECT_EQ(mm::VirtualJoystickName(0), "Velvix virtual joystick");
  EXPECT_EQ(mm::VirtualJoystickName(1), "Velvix virtual joystick 2");
  EXPECT_EQ(mm::VirtualJoystickName(3), "Velvix virtual joystick 4");
}

}  // namespace
