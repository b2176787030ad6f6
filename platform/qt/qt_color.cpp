#include "qt_color.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

void SyncSystemColors() {
  const QPalette palette = QGuiApplication::palette();
  const auto shade = [&palette](QPalette::ColorRole role) {
    const QColor color = palette.color(QPalette::Active, role);
    return RGB(color.red(), color.green(), color.blue());
  };
  SetSystemColor(clBtnFace, shade(QPalette::Button));
  SetSystemColor(clWindowText, shade(QPalette::WindowText));
}
