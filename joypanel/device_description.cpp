/*
 * Joins the GUID, serial and path into one line with commas, leaving out an empty serial or path.
 */
#include "joypanel/device_description.h"

QString DeviceDescription(const mm::JoystickIdentity& device) {
  QString text = "GUID " + QString::fromStdString(device.guid);
  if (!device.serial.empty()) {
    text += ", serial " + QString::fromStdString(device.serial);
  }
  if (!device.path.empty()) {
    text += ", " + QString::fromStdString(device.path);
  }
  return text;
}
