#pragma once

#include <vector>

#include "core/graphics.h"

// A set of pixels kept as disjoint rectangles. The storage it has grown to is
// kept when it shrinks, so that a steady stream of the same few rectangles
// allocates nothing once warmed up.
class PixelRegion {
 public:
  void Add(const TRect& rect);
  void Subtract(const TRect& rect);
  void Clear() { rects_.clear(); }

  bool IsEmpty() const { return rects_.empty(); }
  bool Intersects(const TRect& rect) const;
  const std::vector<TRect>& Rects() const { return rects_; }

 private:
  std::vector<TRect> rects_;
  std::vector<TRect> scratch_;
};

// The overlap of two rectangles; empty when they do not meet.
TRect Intersection(const TRect& a, const TRect& b);
