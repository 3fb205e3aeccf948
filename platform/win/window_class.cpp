/*
 * Keeps the program's icons and window classes in two tables that are created on first use and
 * never lose an entry. LoadIcon picks the form for the display, turns its characters into pixels
 * and files the picture under a new handle, from which IconOf gets it back. Classes are filed by
 * name.
 */
#include "platform/win/window_class.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <map>

#include "platform/win/icon_access.h"

namespace win {
namespace {

std::map<HICON, QIcon>& Icons() {
  static std::map<HICON, QIcon> icons;
  return icons;
}

std::map<std::string, WndClass>& Classes() {
  static std::map<std::string, WndClass> classes;
  return classes;
}

// With no primary screen the answer is false, so the sixteen-colour form is used.
bool OnlyTwoColours() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->depth() <= 1;
}

}  // namespace

// The first row sets the width: shorter rows end in transparent pixels and longer ones are cut.
// 'b' gives index 11; with a two-entry palette it stays transparent, as '.' does.
QImage IconImageToQImage(const IconImage& image) {
  const int height = static_cast<int>(image.Rows.size());
  const int width = height > 0 ? static_cast<int>(image.Rows.front().size()) : 0;
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int y = 0; y < height; ++y) {
    const std::string& row = image.Rows[y];
    for (int x = 0; x < width && x < static_cast<int>(row.size()); ++x) {
      const char c = row[x];
      const int index = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (index >= 0 && index < static_cast<int>(image.Palette.size())) {
        picture.setPixel(x, y, image.Palette[index]);
      }
    }
  }
  return picture;
}

QIcon IconOf(HICON icon) {
  const auto found = Icons().find(icon);
  return found != Icons().end() ? found->second : QIcon();
}

HICON LoadIcon(HINSTANCE, const IconResource& icon) {
  static HICON last = 0;
  const IconImage& form = OnlyTwoColours() ? icon.TwoColour : icon.SixteenColour;
  // Counting starts at 1, which keeps 0 free for the default icon. Loading the same resource twice
  // gives two handles.
  const HICON handle = ++last;
  Icons()[handle] = QIcon(QPixmap::fromImage(IconImageToQImage(form)));
  return handle;
}

bool RegisterClass(const WndClass& wndClass) {
  return Classes().try_emplace(wndClass.ClassName, wndClass).second;
}

bool GetClassInfo(const std::string& className, WndClass& wndClass) {
  const auto found = Classes().find(className);
  if (found == Classes().end()) {
    return false;
  }
  wndClass = found->second;
  return true;
}

}  // namespace win
