#pragma once

#include <functional>
#include <memory>

#include "backend.h"
#include "color.h"
#include "graphics.h"

class CanvasSurface;

// The picture a form retains of its client area: the canvas paints into it,
// and the screen is updated from it. It holds Scale device pixels per logical
// pixel, so that text and curves stay sharp on a scaled screen. Every rectangle
// the canvas paints is passed to `touched`.
class RetainedImage {
 public:
  explicit RetainedImage(std::function<void(const TRect&)> touched);
  ~RetainedImage();
  RetainedImage(const RetainedImage&) = delete;
  RetainedImage& operator=(const RetainedImage&) = delete;

  // Makes the image `size` logical pixels at `scale`, filled with `fill`
  // (a plain colour). The old content is kept where it still fits when the
  // scale stays; the return says whether it was.
  bool Rebuild(backend::Size size, double scale, TColor fill);

  backend::Size Size() const { return size_; }
  double Scale() const { return scale_; }
  backend::PixelView View() const;
  CanvasSurface& Surface() const;

 private:
  class Store;

  std::unique_ptr<Store> surface_;
  backend::Size size_;
  double scale_ = 1.0;
};
