/*
 * Puts one variable into the process environment; even an empty existing value wins.
 */
#include "platform/win/pixel_transfer.h"

#include <QByteArray>
#include <QtGlobal>

namespace win {

void SendPixelsOverTheConnection() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
    qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
  }
}

}  // namespace win
