/*
 * Allocates the images that canvases paint into and converts their colours to Qt's.
 */
#include "canvas_surface.h"

#include <algorithm>
#include <cmath>

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QImage MakeRetainedImage(int width, int height, qreal devicePixelRatio, const QColor& fill) {
  // Rounding up keeps the last partial pixel: 101 at ratio 1.5 gives 152. A zero or negative width
  // counts as 1.
  const int deviceWidth = static_cast<int>(std::ceil(std::max(width, 1) * devicePixelRatio));
  const int deviceHeight = static_cast<int>(std::ceil(std::max(height, 1) * devicePixelRatio));
  QImage image(deviceWidth, deviceHeight, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(fill);
  return image;
}

ImageSurface::ImageSurface(int width, int height, qreal devicePixelRatio)
    : image_(MakeRetainedImage(width, height, devicePixelRatio, Qt::white)) {}
