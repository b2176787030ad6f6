#include "rect_set.h"

#include <algorithm>
#include <cstddef>

namespace {

// The parts of `rect` outside `hole`: up to four bands, above, below, left and
// right of it.
void AddOutside(std::vector<TRect>& out, const TRect& rect, const TRect& hole) {
  const TRect inside = Intersection(rect, hole);
  if (inside.IsEmpty()) {
    out.push_back(rect);
    return;
  }
  const auto add = [&out](const TRect& part) {
    if (!part.IsEmpty()) out.push_back(part);
  };
  add({rect.Left, rect.Top, rect.Right, inside.Top});
  add({rect.Left, inside.Bottom, rect.Right, rect.Bottom});
  add({rect.Left, inside.Top, inside.Left, inside.Bottom});
  add({inside.Right, inside.Top, rect.Right, inside.Bottom});
}

}  // namespace

TRect Intersection(const TRect& rect, const TRect& bounds) {
  const TRect meet{std::max(rect.Left, bounds.Left), std::max(rect.Top, bounds.Top),
                   std::min(rect.Right, bounds.Right), std::min(rect.Bottom, bounds.Bottom)};
  return meet.IsEmpty() ? TRect{} : meet;
}

void AddDisjoint(std::vector<TRect>& rects, const TRect& rect) {
  if (rect.IsEmpty()) return;
  // Kept between calls: a screen update adds a few rectangles at every tick.
  static std::vector<TRect> parts;
  static std::vector<TRect> remaining;
  parts.assign(1, rect);
  for (const TRect& present : rects) {
    remaining.clear();
    for (const TRect& part : parts)
      AddOutside(remaining, part, present);
    parts.swap(remaining);
    if (parts.empty()) return;
  }
  rects.insert(rects.end(), parts.begin(), parts.end());
}
