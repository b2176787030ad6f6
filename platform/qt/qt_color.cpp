/*
 * Copies two palette shades into the core's system colours, once when a follower is constructed
 * and again at each palette change sent to the application object. The follower listens as an
 * event filter on that object, so it has to be created after the application and destroyed before
 * it.
 */
#include "qt/qt_color.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

void SyncSystemColors() {
  const QPalette palette = QGuiApplication::palette();
  const auto shade = [&palette](QPalette::ColorRole role) {
    // The active group is read whichever window has the focus.
    const QColor color = palette.color(QPalette::Active, role);
    return RGB(color.red(), color.green(), color.blue());
  };
  SetSystemColor(clBtnFace, shade(QPalette::Button));
  SetSystemColor(clWindowText, shade(QPalette::WindowText));
}

SystemColorFollower::SystemColorFollower() {
  SyncSystemColors();
  QGuiApplication::instance()->installEventFilter(this);
}

SystemColorFollower::~SystemColorFollower() {
  QGuiApplication::instance()->removeEventFilter(this);
}

bool SystemColorFollower::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QGuiApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
    SyncSystemColors();
  }
  return QObject::eventFilter(watched, event);
}
