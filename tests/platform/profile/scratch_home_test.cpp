// Tests never see the user's own win.ini and joystick.ini: each test process has a home folder
// of its own (tests/support/scratch_home.h).
#include <gtest/gtest.h>

#include "tests/support/in_scratch_home.h"

namespace {

TEST(ScratchHome, EveryTestRunsInAFreshHomeOfItsOwn) {
  ExpectInScratchHome();
}

}  // namespace
