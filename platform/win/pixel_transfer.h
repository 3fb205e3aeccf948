#pragma once

namespace win {

// How repainted windows reach an X server; to be called before the QApplication exists.
//
// By default Qt hands a window's pixels to the server through shared memory, and before it
// paints again any part that it has handed over it waits for the server (a synchronous round
// trip), so that the server never reads a half-painted image. A control whose text changes many
// times a second pays that wait with every change. The program's windows are small, so their few
// changed pixels go over the connection itself instead (QT_XCB_NO_MITSHM), which never waits.
// A QT_XCB_NO_MITSHM already set is left as it is; other platforms do not read it.
void SendPixelsOverTheConnection();

}  // namespace win
