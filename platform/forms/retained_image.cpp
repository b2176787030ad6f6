/*
 * Keeps a form's picture in a QImage inside Store, which the canvas reaches as a CanvasSurface and
 * whose pixels View exposes. Rebuild swaps the image within the same Store, so a surface handed
 * out earlier stays valid, while a view taken earlier does not.
 */
#include "retained_image.h"

#include <QPainter>

#include "canvas_surface.h"

class RetainedImage::Store final : public CanvasSurface {
 public:
  explicit Store(std::function<void(const TRect&)> touched) : touched_(std::move(touched)) {}

  QImage& Image() override { return image_; }
  void Touched(const QRect& rect) override {
    // QRect's right and bottom are the last pixels inside, so one is added to get the edge just
    // past them: left 10 and width 5 give right 14, passed on as 15.
    touched_({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
  }

 private:
  QImage image_;
  std::function<void(const TRect&)> touched_;
};

RetainedImage::RetainedImage(std::function<void(const TRect&)> touched)
    : surface_(std::make_unique<Store>(std::move(touched))) {}

RetainedImage::~RetainedImage() = default;

CanvasSurface& RetainedImage::Surface() const {
  return *surface_;
}

bool RetainedImage::Rebuild(backend::Size size, double scale, TColor fill) {
  QImage image = MakeRetainedImage(size.Width, size.Height, scale, ToQColor(fill));
  QImage& old = surface_->Image();
  // At another scale the old pixels would have the wrong size, so the new image then stays plain
  // fill.
  const bool keep = !old.isNull() && scale == scale_;
  if (keep) QPainter(&image).drawImage(QPoint(0, 0), old);
  old = std::move(image);
  size_ = size;
  scale_ = scale;
  return keep;
}

backend::PixelView RetainedImage::View() const {
  const QImage& image = surface_->Image();
  return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
          static_cast<int>(image.bytesPerLine() / 4), scale_};
}
