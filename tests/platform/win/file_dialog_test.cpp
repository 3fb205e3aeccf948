#include "platform/win/file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <functional>

#include "tests/platform/win/test_window.h"
#include "tests/qt/qt_wait.h"
#include "tests/support/scratch_files.h"

namespace {

// Once the dialog is up, what the user does in it; nullptr when no dialog came up.
void WhenUp(std::function<void(QFileDialog&)> steps, QFileDialog** seen) {
  QTimer::singleShot(0, [steps = std::move(steps), seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    *seen = dialog;
    if (dialog != nullptr) {
      steps(*dialog);
    }
  });
}

class FileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner.Create());
    WriteBytes(scratch / "Piano.sf2", "sf2");
    WriteBytes(scratch / "Organ.sf2", "sf2");
    WriteBytes(scratch / "notes.txt", "C D E");
  }
  TestWindow owner;
  ScratchFolder scratch;
  QFileDialog* seen = nullptr;
};

// It opens where the file is, with it selected and the kinds of the filter listed; the file
// chosen comes back.
TEST_F(FileDialogTest, StartsAtTheFileAndGivesTheOneChosen) {
  win::OpenFileName file{"Choose a SoundFont", "SoundFonts (*.sf2 *.sf3);;All files (*)",
                         (scratch / "Piano.sf2").string()};
  WhenUp(
      [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Choose a SoundFont");
        EXPECT_EQ(dialog.nameFilters(), QStringList({"SoundFonts (*.sf2 *.sf3)", "All files (*)"}));
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), scratch.Path().string());
        EXPECT_EQ(dialog.selectedFiles(),
                  QStringList(QString::fromStdString((scratch / "Piano.sf2").string())));
        dialog.selectFile(QString::fromStdString((scratch / "Organ.sf2").string()));
        QMetaObject::invokeMethod(&dialog, "accept");
      },
      &seen);
  EXPECT_TRUE(win::GetOpenFileName(owner.Handle(), file));
  ASSERT_NE(seen, nullptr) << "no dialog came up";
  EXPECT_EQ(file.File, (scratch / "Organ.sf2").string());
}

// A file that is not there starts the dialog in its folder; a cancel leaves the file as it was.
TEST_F(FileDialogTest, ACancelGivesNothing) {
  const std::string missing = (scratch / "gone.sf2").string();
  win::OpenFileName file{"Choose", "SoundFonts (*.sf2)", missing};
  WhenUp(
      [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), scratch.Path().string());
        dialog.reject();
      },
      &seen);
  EXPECT_FALSE(win::GetOpenFileName(owner.Handle(), file));
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(file.File, missing);
}

}  // namespace
