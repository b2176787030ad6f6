/*
 * Finds the part of a new frame that differs from the picture already shown, and turns it into an
 * overlay of changed pixels. DifferingBounds only reads, while TakeChanges also copies the frame
 * into the shown picture, so the bounds have to be found first. Both compare whole 32-bit pixels,
 * the top byte included.
 */
#include "recorder/frame_changes.h"

#include <algorithm>
#include <cstring>

#include "core/pixel_buffer.h"
#include "core/region.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kTransparent = 0;

TRect Bounds(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// Widens `bounds` by the pixels of row y's span [left, right) that differ;
// the span is compared with memcmp first, as most rows match.
TRect AddRow(TRect bounds, const std::uint32_t* now, const std::uint32_t* before, int y, int left,
             int right) {
  const auto width = static_cast<std::size_t>(right - left);
  if (std::memcmp(now + left, before + left, width * 4) == 0) return bounds;
  int first = left;
  // Neither scan needs a limit, as memcmp has found a difference in the span. With pixels 12 and
  // 15 differing in [10, 20), the row adds columns [12, 16).
  while (now[first] == before[first])
    ++first;
  int last = right - 1;
  while (now[last] == before[last])
    --last;
  return Bounds(bounds, {first, y, last + 1, y + 1});
}

}  // namespace

TRect DifferingBounds(const PixelBuffer& frame, const ShownPicture& shown,
                      const std::vector<TRect>& areas) {
  const TRect whole{0, 0, shown.Width, shown.Height};
  TRect bounds;
  for (const TRect& area : areas) {
    const TRect clipped = Intersection(area, whole);
    if (clipped.IsEmpty()) continue;
    for (int y = clipped.Top; y < clipped.Bottom; ++y)
      bounds = AddRow(bounds, frame.Row(y), shown.Row(y), y, clipped.Left, clipped.Right);
  }
  return bounds;
}

void TakeChanges(const PixelBuffer& frame, const TRect& rect, ShownPicture& shown,
                 std::vector<std::uint32_t>& changes) {
  // `rect` is not clipped here, so it must lie within both pictures.
  changes.resize(static_cast<std::size_t>(rect.Width()) * rect.Height());
  std::uint32_t* change = changes.data();
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const std::uint32_t* now = frame.Row(y);
    std::uint32_t* before = shown.Row(y);
    for (int x = rect.Left; x < rect.Right; ++x)
      *change++ = now[x] != before[x] ? now[x] | kOpaque : kTransparent;
    // Copied only once the row has been compared, and without kOpaque, so that an unchanged pixel
    // equals the next frame's.
    std::memcpy(before + rect.Left, now + rect.Left, static_cast<std::size_t>(rect.Width()) * 4);
  }
}
