#include "core/pixel_buffer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include <sanitizer/asan_interface.h>

#include "core/exception.h"
#include "core/row_fill.h"

namespace {

constexpr double kLeastRatio = 1.0 / 16;
constexpr double kGreatestRatio = 16.0;
// Rectangles marked between two flushes before they are merged into one.
constexpr std::size_t kMostTouched = 64;

// The device pixels a window system gives an area `logical` pixels long: the
// scaled length rounded to the nearest whole pixel, a half up, as Qt sizes
// its backing store and a browser a box at the device grid's origin. This is
// the one rule for a length; a scaled length of x.5 so has a last device pixel
// whose centre lies right on the area's edge.
// (A size beyond the int range is taken as the largest int, which no
// allocation can hold: it fails as the allocation does.)
int DeviceSize(int logical, double ratio) {
  const double size = std::floor(logical * ratio + 0.5);
  return static_cast<int>(std::clamp(size, 1.0, static_cast<double>(INT_MAX)));
}

bool Contains(const TRect& outer, const TRect& inner) {
  return outer.Left <= inner.Left && outer.Top <= inner.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Copies `count` pixels between places that may overlap. Only the first few
// rows of a resize overlap their new place; the others take memcpy, the
// faster copy in some builds (AddressSanitizer's memmove goes byte by byte).
void CopyPixels(std::uint32_t* to, const std::uint32_t* from, std::size_t count) {
  if (to + count <= from || from + count <= to) {
    std::memcpy(to, from, count * sizeof(std::uint32_t));
  } else {
    std::memmove(to, from, count * sizeof(std::uint32_t));
  }
}

// The pixels to hold when `needed` no longer fit in `held`: at least twice as
// many, as a vector grows, so that a window dragged larger step by step takes
// new memory, and copies its rows there, only a few times.
std::size_t Grown(std::size_t held, std::size_t needed) {
  return std::max(needed, 2 * held);
}

}  // namespace

PixelBuffer::PixelBuffer(int width, int height, double devicePixelRatio, TColor fill,
                         TPixelFormat format)
    : format_(format) {
  touched_.reserve(kMostTouched);
  Resize(width, height, devicePixelRatio, fill);
}

void PixelBuffer::Resize(int width, int height, double devicePixelRatio, TColor fill) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const double ratio = std::isfinite(devicePixelRatio)
                           ? std::clamp(devicePixelRatio, kLeastRatio, kGreatestRatio)
                           : 1.0;
  const int deviceWidth = DeviceSize(width, ratio);
  const int deviceHeight = DeviceSize(height, ratio);
  const std::uint32_t background = Pack(ColorToRGB(fill));
  MarkSpare(/*usable=*/true);
  if (ratio == ratio_ && pixels_.Count() > 0) {
    KeepRows(deviceWidth, deviceHeight, background);
  } else {
    const std::size_t count =
        static_cast<std::size_t>(deviceWidth) * static_cast<std::size_t>(deviceHeight);
    if (count > pixels_.Count()) pixels_ = PixelMemory(Grown(pixels_.Count(), count));
    FillRow(pixels_.Pixels(), count, background);
  }
  width_ = width;
  height_ = height;
  ratio_ = ratio;
  deviceWidth_ = deviceWidth;
  deviceHeight_ = deviceHeight;
  fill_ = ColorToRGB(fill);
  MarkSpare(/*usable=*/false);
  touched_.clear();
}

// Marks the spare pixels past the current size as memory no access may
// touch, in builds with AddressSanitizer, so that it reports a stray access
// past the last row as it would without them; or as usable again.
void PixelBuffer::MarkSpare(bool usable) {
  const std::size_t used = RowStart(deviceHeight_);
  if (pixels_.Count() <= used) return;
  std::uint32_t* const spare = pixels_.Pixels() + used;
  const std::size_t bytes = (pixels_.Count() - used) * sizeof(std::uint32_t);
  if (usable) {
    ASAN_UNPOISON_MEMORY_REGION(spare, bytes);
  } else {
    ASAN_POISON_MEMORY_REGION(spare, bytes);
  }
}

// Lays the rows both sizes share out at the new row length and fills the
// rest: in the memory the pixels already have where it is large enough, else
// in new, larger memory. In place, rows that move to higher addresses are
// moved last row first, those that move to lower addresses first row first,
// so that no row is overwritten before it has moved.
void PixelBuffer::KeepRows(int deviceWidth, int deviceHeight, std::uint32_t background) {
  const auto oldWidth = static_cast<std::size_t>(deviceWidth_);
  const auto newWidth = static_cast<std::size_t>(deviceWidth);
  const std::size_t count = newWidth * static_cast<std::size_t>(deviceHeight);
  const std::size_t keptWidth = std::min(oldWidth, newWidth);
  const auto keptRows = static_cast<std::size_t>(std::min(deviceHeight, deviceHeight_));
  const bool grows = count > pixels_.Count();
  PixelMemory grown = grows ? PixelMemory(Grown(pixels_.Count(), count)) : PixelMemory();
  const std::uint32_t* const from = pixels_.Pixels();
  std::uint32_t* const to = grows ? grown.Pixels() : pixels_.Pixels();
  const auto moveRow = [&](std::size_t y) {
    CopyPixels(to + y * newWidth, from + y * oldWidth, keptWidth);
    FillRow(to + y * newWidth + keptWidth, newWidth - keptWidth, background);
  };
  if (grows || newWidth > oldWidth) {
    for (std::size_t y = keptRows; y-- > 0;)
      moveRow(y);
  } else if (newWidth < oldWidth) {
    for (std::size_t y = 0; y < keptRows; ++y)
      moveRow(y);
  }
  FillRow(to + keptRows * newWidth, count - keptRows * newWidth, background);
  if (grows) pixels_ = std::move(grown);
}

// At ratio 1 an edge is the coordinate itself, without the rounding that a
// wide pen would otherwise pay twice a step.
std::int64_t PixelBuffer::DeviceEdge(std::int64_t c) const {
  if (ratio_ == 1.0) return c;
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(c) * ratio_ - 0.5));
}

// Nothing lies beyond the buffer's far edges: a device pixel whose centre lies
// right on one belongs to the shape that reaches it.
std::int64_t PixelBuffer::DeviceColumn(std::int64_t x) const {
  const std::int64_t edge = DeviceEdge(x);
  return x >= width_ ? std::max<std::int64_t>(edge, deviceWidth_) : edge;
}

std::int64_t PixelBuffer::DeviceRow(std::int64_t y) const {
  const std::int64_t edge = DeviceEdge(y);
  return y >= height_ ? std::max<std::int64_t>(edge, deviceHeight_) : edge;
}

TRect PixelBuffer::DeviceRect(const TRect& logical) const {
  const auto clip = [](std::int64_t value, int limit) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, limit));
  };
  return {clip(DeviceColumn(logical.Left), deviceWidth_),
          clip(DeviceRow(logical.Top), deviceHeight_),
          clip(DeviceColumn(logical.Right), deviceWidth_),
          clip(DeviceRow(logical.Bottom), deviceHeight_)};
}

TRect PixelBuffer::LogicalRect(const TRect& device) const {
  const auto down = [this](int value) { return static_cast<int>(std::floor(value / ratio_)); };
  const auto up = [this](int value) { return static_cast<int>(std::ceil(value / ratio_)); };
  return {down(device.Left), down(device.Top), up(device.Right), up(device.Bottom)};
}

std::uint32_t PixelBuffer::Pack(TColor rgb) const {
  if (format_ == TPixelFormat::Rgba32) return 0xFF000000u | (rgb & 0x00FFFFFFu);
  return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(rgb)) << 16 |
         static_cast<std::uint32_t>(GetGValue(rgb)) << 8 |
         static_cast<std::uint32_t>(GetBValue(rgb));
}

TColor PixelBuffer::Unpack(std::uint32_t pixel) const {
  if (format_ == TPixelFormat::Rgba32) return pixel & 0x00FFFFFFu;
  return RGB(static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
             static_cast<int>(pixel & 0xFF));
}

TColor PixelBuffer::Pixel(int x, int y) const {
  const std::int64_t deviceX = DeviceEdge(x);
  const std::int64_t deviceY = DeviceEdge(y);
  if (deviceX < 0 || deviceY < 0 || deviceX >= deviceWidth_ || deviceY >= deviceHeight_) {
    return clBlack;
  }
  return DevicePixel(static_cast<int>(deviceX), static_cast<int>(deviceY));
}

TColor PixelBuffer::DevicePixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= deviceWidth_ || y >= deviceHeight_) return clBlack;
  return Unpack(Row(y)[x]);
}

void PixelBuffer::ReportFillOutside() {
  throw Exception("A fill reaches outside the pixel buffer.");
}

void PixelBuffer::Touch(const TRect& logical) {
  const TRect clipped{std::max(logical.Left, 0), std::max(logical.Top, 0),
                      std::min(logical.Right, width_), std::min(logical.Bottom, height_)};
  if (clipped.IsEmpty()) return;
  for (TRect& kept : touched_) {
    if (Contains(kept, clipped)) return;
    if (Contains(clipped, kept)) {
      kept = clipped;
      return;
    }
  }
  if (touched_.size() == kMostTouched) MergeTouched();
  touched_.push_back(clipped);
}

// Replaces the list by the one rectangle that holds all of it.
void PixelBuffer::MergeTouched() {
  TRect bounds = touched_.front();
  for (const TRect& rect : touched_) {
    bounds = {std::min(bounds.Left, rect.Left), std::min(bounds.Top, rect.Top),
              std::max(bounds.Right, rect.Right), std::max(bounds.Bottom, rect.Bottom)};
  }
  touched_.clear();
  touched_.push_back(bounds);
}
