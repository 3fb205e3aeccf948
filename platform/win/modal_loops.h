#pragma once

// Every modal loop of the program (dialogs, message boxes) runs through here, so that the
// program can end while one is open: a window may only go once no loop that runs above it on
// the stack needs it. Platform code only.

#include <functional>

class QDialog;

namespace win {

// Runs the dialog's own loop (QDialog::exec) and returns its result. Once modal loops have
// been ended, it returns QDialog::Rejected at once instead.
int ExecModal(QDialog& dialog);

// Whether EndModalLoops has been called.
bool ModalLoopsEnded();

// Ends every running modal loop as Cancel (Rejected), innermost first, and from then on lets
// none start. Each loop returns once the event that is being handled is over.
void EndModalLoops();

// Lets modal loops run again, as once the application object that ended them has gone.
void AllowModalLoops();

// Runs action from the message loop once no modal loop runs: soon, when none runs now.
void WhenNoModalLoop(std::function<void()> action);

}  // namespace win
