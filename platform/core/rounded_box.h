#pragma once

#include <cstdint>

// The columns [First, Last) of one device row that a shape covers.
struct DeviceSpan {
  int First = 0;
  int Last = 0;
  bool IsEmpty() const { return Last <= First; }
};

// The rasteriser's one shape: a box whose corners are quarters of an ellipse
// cornerWidth by cornerHeight (a plain rectangle with no rounding, an ellipse
// when the corners are as large as the box), in device pixels. Device pixel
// (i, j) is covered when its centre (i + 1/2, j + 1/2) lies inside the shape;
// a centre on a left or top edge counts, one on a right or bottom edge does
// not.
class RoundedBox {
 public:
  // Corner sizes are clamped to 0 .. the box's size. Any values are safe: the
  // arithmetic is in double precision, which holds these values exactly.
  RoundedBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
             std::int64_t cornerWidth, std::int64_t cornerHeight);

  bool IsEmpty() const { return right_ <= left_ || bottom_ <= top_; }
  // The covered columns of device row y, clipped to 0 .. deviceWidth; empty
  // for a row the box misses.
  DeviceSpan Row(int y, int deviceWidth) const;
  // The device rows [first, last), clipped to 0 .. deviceHeight, between the
  // rounded corners: each covers the same columns, the box's whole width.
  DeviceSpan StraightRows(int deviceHeight) const;

 private:
  double left_, top_, right_, bottom_;
  double radiusX_, radiusY_;
};
