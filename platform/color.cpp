/*
 * Resolves a colour to plain RGB, reading system colours from Qt's palette at each call, so a
 * palette change shows in later results.
 */
#include "color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QPalette::ColorRole RoleOfSystemColor(TColor color) {
  switch (color) {
    case clWindowText:
      return QPalette::WindowText;
    case clBtnFace:
      return QPalette::Button;
    // System colours without a case share the window background.
    default:
      return QPalette::Window;
  }
}

}  // namespace

TColor ColorToRGB(TColor color) {
  if (!IsSystemColor(color)) return color & 0x00FFFFFF;
  const QPalette palette =
      QGuiApplication::instance() != nullptr ? QGuiApplication::palette() : QPalette();
  const QColor shade = palette.color(QPalette::Active, RoleOfSystemColor(color));
  return RGB(shade.red(), shade.green(), shade.blue());
}
