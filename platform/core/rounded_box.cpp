#include "core/rounded_box.h"

#include <algorithm>
#include <cmath>

namespace {

// Corners kept by a cache, and the most rows kept of each.
constexpr std::size_t kKeptCorners = 16;
constexpr std::int64_t kMostKeptRows = 1024;

// The rows of a corner cornerHeight high: those whose centres lie less than
// half of it from the box's edge.
std::int64_t CornerRows(std::int64_t cornerHeight) {
  return cornerHeight / 2;
}

// Row `row` of a corner, counted from the box's edge: its centre lies
// radiusY - (row + 1/2) into the corner's ellipse, which leaves out the
// columns whose centres lie within `inset` of the box's side. A centre on the
// left edge of what remains counts, one on the right edge does not.
CornerIndent IndentAt(std::int64_t row, std::int64_t cornerWidth, std::int64_t cornerHeight) {
  if (row >= CornerRows(cornerHeight)) return {};
  const double radiusX = static_cast<double>(cornerWidth) / 2;
  const double radiusY = static_cast<double>(cornerHeight) / 2;
  const double q = (radiusY - (static_cast<double>(row) + 0.5)) / radiusY;
  const double inset = radiusX * (1 - std::sqrt(std::max(0.0, 1 - q * q)));
  return {static_cast<std::int64_t>(std::ceil(inset - 0.5)),
          static_cast<std::int64_t>(std::floor(inset + 0.5))};
}

int ClampedTo(std::int64_t value, int limit) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, limit));
}

}  // namespace

// The corner used least recently makes way for a new one, so that the
// corners of the shape being drawn stay while it asks for another.
std::span<const CornerIndent> CornerCache::Indents(std::int64_t cornerWidth,
                                                   std::int64_t cornerHeight) {
  const std::int64_t rows = CornerRows(cornerHeight);
  if (rows > kMostKeptRows) return {};
  ++uses_;
  for (Corner& corner : corners_) {
    if (corner.Width == cornerWidth && corner.Height == cornerHeight) {
      corner.LastUse = uses_;
      return corner.Rows;
    }
  }
  if (corners_.size() < kKeptCorners) corners_.emplace_back();
  Corner& corner =
      *std::min_element(corners_.begin(), corners_.end(),
                        [](const Corner& a, const Corner& b) { return a.LastUse < b.LastUse; });
  corner.Width = cornerWidth;
  corner.Height = cornerHeight;
  corner.LastUse = uses_;
  corner.Rows.clear();
  for (std::int64_t row = 0; row < rows; ++row)
    corner.Rows.push_back(IndentAt(row, cornerWidth, cornerHeight));
  return corner.Rows;
}

RoundedBox::RoundedBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                       std::int64_t cornerWidth, std::int64_t cornerHeight, CornerCache& cache)
    : left_(left),
      top_(top),
      right_(right),
      bottom_(bottom),
      cornerWidth_(
          std::clamp<std::int64_t>(cornerWidth, 0, std::max<std::int64_t>(right - left, 0))),
      cornerHeight_(
          std::clamp<std::int64_t>(cornerHeight, 0, std::max<std::int64_t>(bottom - top, 0))),
      kept_(cache.Indents(cornerWidth_, cornerHeight_)) {}

// The row's corner is the one of the nearer of the top and bottom edges.
DeviceSpan RoundedBox::Row(int y, int deviceWidth) const {
  if (IsEmpty() || y < top_ || y >= bottom_) return {};
  const std::int64_t row = std::min(y - top_, bottom_ - 1 - y);
  const CornerIndent indent = row < static_cast<std::int64_t>(kept_.size())
                                  ? kept_[static_cast<std::size_t>(row)]
                                  : IndentAt(row, cornerWidth_, cornerHeight_);
  return {ClampedTo(left_ + indent.Lead, deviceWidth),
          ClampedTo(right_ - indent.Trail, deviceWidth)};
}

DeviceSpan RoundedBox::StraightRows(int deviceHeight) const {
  if (IsEmpty()) return {};
  const std::int64_t rows = CornerRows(cornerHeight_);
  return {ClampedTo(top_ + rows, deviceHeight), ClampedTo(bottom_ - rows, deviceHeight)};
}
