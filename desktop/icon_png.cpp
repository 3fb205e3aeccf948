// Writes the sixteen-colour form of icon resource 1 as a PNG for the desktop's icon theme, so
// that the application menu shows the very pixels of the window's own icon.
#include <QImage>
#include <QString>
#include <cstdio>

#include "platform/win/icon_access.h"
#include "ui/icon_resource.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  const QImage picture = win::IconImageToQImage(VelvixIcon().SixteenColour);
  if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
