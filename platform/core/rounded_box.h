#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The columns [First, Last) of one device row that a shape covers.
struct DeviceSpan {
  int First = 0;
  int Last = 0;
  bool IsEmpty() const { return Last <= First; }
};

// The device columns a rounded corner leaves out of one row of its box: Lead
// at the left edge, Trail at the right.
struct CornerIndent {
  std::int64_t Lead = 0;
  std::int64_t Trail = 0;

  bool operator==(const CornerIndent&) const = default;
};

// The indents of the corners a canvas draws again and again, by corner size:
// each row of a corner costs a square root, and a scene draws the same few
// shapes (rollers, blocks) at new places every tick. The corners used most
// recently are kept, each up to a height; their memory is reused, so drawing
// the same shapes again allocates nothing.
class CornerCache {
 public:
  // The indents of the corner rows of an ellipse cornerWidth x cornerHeight
  // device pixels, row 0 the one at the box's edge; empty for a corner too
  // tall to keep. They stay valid while the corners of a few other sizes are
  // asked for, such as those of the inner box of the same shape.
  std::span<const CornerIndent> Indents(std::int64_t cornerWidth, std::int64_t cornerHeight);

 private:
  struct Corner {
    std::int64_t Width = -1;
    std::int64_t Height = -1;
    std::uint64_t LastUse = 0;
    std::vector<CornerIndent> Rows;
  };
  std::vector<Corner> corners_;
  std::uint64_t uses_ = 0;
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
  // arithmetic is in 64-bit integers and double precision, which hold these
  // values exactly. The corners' indents come from `cache` when it keeps them.
  RoundedBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
             std::int64_t cornerWidth, std::int64_t cornerHeight, CornerCache& cache);

  bool IsEmpty() const { return right_ <= left_ || bottom_ <= top_; }
  // The covered columns of device row y, clipped to 0 .. deviceWidth; empty
  // for a row the box misses.
  DeviceSpan Row(int y, int deviceWidth) const;
  // The device rows [first, last), clipped to 0 .. deviceHeight, between the
  // rounded corners: each covers the same columns, the box's whole width.
  DeviceSpan StraightRows(int deviceHeight) const;

 private:
  std::int64_t left_, top_, right_, bottom_;
  std::int64_t cornerWidth_, cornerHeight_;
  std::span<const CornerIndent> kept_;
};
