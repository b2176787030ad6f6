/*
 * Converts rectangles and sizes in both directions, keeping TRect's right and bottom edges
 * exclusive.
 */
#pragma once

#include <QRect>
#include <QSize>

#include "core/graphics.h"
#include "forms/backend.h"

// Conversions between the forms layer's geometry and Qt's.
inline QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}
inline TRect FromQRect(const QRect& rect) {
  // QRect's right() is left + width - 1: left 10 and width 5 give 14, stored as 15.
  return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}
inline QSize ToQSize(backend::Size size) {
  return QSize(size.Width, size.Height);
}
inline backend::Size FromQSize(QSize size) {
  return {size.width(), size.height()};
}
