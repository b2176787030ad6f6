#include "rounded_box.h"

#include <algorithm>
#include <cmath>

namespace {

// The first device column whose centre lies at or right of x, clipped.
int FirstCentreFrom(double x, int deviceWidth) {
  return static_cast<int>(std::clamp(std::ceil(x - 0.5), 0.0, static_cast<double>(deviceWidth)));
}

}  // namespace

RoundedBox::RoundedBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                       std::int64_t cornerWidth, std::int64_t cornerHeight)
    : left_(static_cast<double>(left)),
      top_(static_cast<double>(top)),
      right_(static_cast<double>(right)),
      bottom_(static_cast<double>(bottom)),
      radiusX_(static_cast<double>(std::clamp<std::int64_t>(
                   cornerWidth, 0, std::max<std::int64_t>(right - left, 0))) /
               2),
      radiusY_(static_cast<double>(std::clamp<std::int64_t>(
                   cornerHeight, 0, std::max<std::int64_t>(bottom - top, 0))) /
               2) {}

DeviceSpan RoundedBox::Row(int y, int deviceWidth) const {
  const double centre = y + 0.5;
  if (IsEmpty() || centre < top_ || centre >= bottom_) return {};
  // How far the row's centre lies inside the band of rounded corners, towards
  // the nearer of the top and bottom edges.
  const double intoCorner = std::max(top_ + radiusY_ - centre, centre - (bottom_ - radiusY_));
  double inset = 0;
  if (intoCorner > 0 && radiusY_ > 0) {
    const double q = intoCorner / radiusY_;
    inset = radiusX_ * (1 - std::sqrt(std::max(0.0, 1 - q * q)));
  }
  return {FirstCentreFrom(left_ + inset, deviceWidth),
          FirstCentreFrom(right_ - inset, deviceWidth)};
}

DeviceSpan RoundedBox::StraightRows(int deviceHeight) const {
  if (IsEmpty()) return {};
  // Rows whose centres lie from top + radiusY to bottom - radiusY, both
  // included, and inside the box.
  const double first = std::max(top_ + radiusY_, top_);
  const double last = std::min(bottom_ - radiusY_, std::nextafter(bottom_, top_));
  return {FirstCentreFrom(first, deviceHeight),
          static_cast<int>(
              std::clamp(std::floor(last - 0.5) + 1, 0.0, static_cast<double>(deviceHeight)))};
}
