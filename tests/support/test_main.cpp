// GoogleTest main of the tests without widgets: every one of them in a scratch home.
#include <gtest/gtest.h>

#include "tests/support/scratch_home.h"

int main(int argc, char** argv) {
  const ScratchHome home;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
