#pragma once

#include <cstdint>
#include <vector>

#include "core/graphics.h"

class PixelBuffer;

// A picture as a viewer of the animation sees it after the frames so far:
// Xrgb32 pixels row after row with no gaps, transparent before the first
// frame.
struct ShownPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;

  std::uint32_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
  const std::uint32_t* Row(int y) const {
    return Pixels.data() + static_cast<std::size_t>(y) * Width;
  }
};

// The smallest rectangle holding every pixel of `areas` where `frame` (of the
// picture's size) differs from `shown`; empty when none does. The areas are
// clipped to the frame.
TRect DifferingBounds(const PixelBuffer& frame, const ShownPicture& shown,
                      const std::vector<TRect>& areas);

// Brings `rect` of `shown` up to date with `frame` and gives what a frame
// laid over it with blending needs: row after row, the pixels that changed,
// opaque, and transparent ones where nothing did (they compress to almost
// nothing).
void TakeChanges(const PixelBuffer& frame, const TRect& rect, ShownPicture& shown,
                 std::vector<std::uint32_t>& changes);
