#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include "color.h"

// Where a canvas paints: an image, told of every rectangle painted into it.
// The image is in logical pixels scaled by its device pixel ratio.
class CanvasSurface {
 public:
  virtual ~CanvasSurface() = default;
  virtual QImage& Image() = 0;
  // A rectangle in logical pixels, already clipped to the image.
  virtual void Touched(const QRect& rect) = 0;
};

// A surface that keeps its own image and collects what was touched.
class ImageSurface : public CanvasSurface {
 public:
  ImageSurface(int width, int height, qreal devicePixelRatio = 1.0);

  QImage& Image() override { return image_; }
  void Touched(const QRect& rect) override { touched_ += rect; }

  const QRegion& TouchedRegion() const { return touched_; }
  void ForgetTouched() { touched_ = QRegion(); }

 private:
  QImage image_;
  QRegion touched_;
};

QImage MakeRetainedImage(int width, int height, qreal devicePixelRatio, const QColor& fill);
QColor ToQColor(TColor color);
