// GoogleTest main for tests that need real Qt widgets: an application object on the offscreen
// platform unless the environment asks for another (QT_QPA_PLATFORM=xcb with a display), in a
// scratch home.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/scratch_home.h"

int main(int argc, char** argv) {
  const ScratchHome home;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
