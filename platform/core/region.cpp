#include "core/region.h"

#include <algorithm>

namespace {

// Appends the parts of `rect` outside `hole` to `out` (which may hold them
// both, hence the copies): up to four bands, the
// full-width ones above and below and the pieces left and right between them.
void AppendOutside(const TRect rect, const TRect hole, std::vector<TRect>& out) {
  const TRect overlap = Intersection(rect, hole);
  if (overlap.IsEmpty()) {
    out.push_back(rect);
    return;
  }
  if (rect.Top < overlap.Top) out.push_back({rect.Left, rect.Top, rect.Right, overlap.Top});
  if (rect.Left < overlap.Left)
    out.push_back({rect.Left, overlap.Top, overlap.Left, overlap.Bottom});
  if (overlap.Right < rect.Right)
    out.push_back({overlap.Right, overlap.Top, rect.Right, overlap.Bottom});
  if (overlap.Bottom < rect.Bottom)
    out.push_back({rect.Left, overlap.Bottom, rect.Right, rect.Bottom});
}

}  // namespace

TRect Intersection(const TRect& a, const TRect& b) {
  const TRect overlap{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                      std::min(a.Bottom, b.Bottom)};
  return overlap.IsEmpty() ? TRect{} : overlap;
}

// The new rectangle less every one already held is added, piece by piece.
void PixelRegion::Add(const TRect& rect) {
  if (rect.IsEmpty()) return;
  scratch_.clear();
  scratch_.push_back(rect);
  const std::size_t held = rects_.size();
  for (std::size_t i = 0; i < held && !scratch_.empty(); ++i) {
    const TRect existing = rects_[i];
    const std::size_t pieces = scratch_.size();
    for (std::size_t j = 0; j < pieces; ++j)
      AppendOutside(scratch_[j], existing, scratch_);
    scratch_.erase(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(pieces));
  }
  rects_.insert(rects_.end(), scratch_.begin(), scratch_.end());
}

void PixelRegion::Subtract(const TRect& rect) {
  if (rect.IsEmpty() || !Intersects(rect)) return;
  scratch_.clear();
  for (const TRect& held : rects_)
    AppendOutside(held, rect, scratch_);
  rects_.swap(scratch_);
}

bool PixelRegion::Intersects(const TRect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&rect](const TRect& held) { return !Intersection(held, rect).IsEmpty(); });
}
