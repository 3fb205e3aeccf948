/*
 * Runs Qt's file dialog through ExecModal and copies the chosen path back to the caller's
 * structure only on acceptance.
 */
#include "platform/win/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include "platform/win/modal_loops.h"
#include "platform/win/qt_access.h"

namespace win {

bool GetOpenFileName(HWND owner, OpenFileName& file) {
  const QFileInfo start(QString::fromStdString(file.File));
  // On the heap and guarded, as a message box: the dialog is its owner's child.
  const QPointer<QFileDialog> dialog = new QFileDialog(
      owner != 0 ? WindowWidget(owner) : nullptr, QString::fromStdString(file.Title),
      start.absolutePath(), QString::fromStdString(file.Filter));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  if (start.exists()) {
    dialog->selectFile(start.absoluteFilePath());
  }
  // The pointer is tested after the modal loop, since the owner may have taken the dialog with it;
  // the selection is read only if it still exists. Deleting a null pointer below does nothing.
  const bool chosen = ExecModal(*dialog) == QDialog::Accepted && dialog != nullptr &&
                      !dialog->selectedFiles().isEmpty();
  if (chosen) {
    file.File = dialog->selectedFiles().front().toStdString();
  }
  delete dialog.data();
  return chosen;
}

}  // namespace win
