/*
 * Copies a canvas's pixels as one block and compares later pictures with that copy. Take keeps
 * pixels_ at exactly width_ times height_ entries, on which Compare relies for its count and
 * coordinates.
 */
#include "picture.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/canvas.h"
#include "core/pixel_buffer.h"

namespace reliability {

void Picture::Take(const TCanvas& canvas) {
  const PixelBuffer& buffer = canvas.Buffer();
  width_ = buffer.DeviceWidth();
  height_ = buffer.DeviceHeight();
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // memcpy, not the memmove of assign: under AddressSanitizer memmove copies
  // byte by byte.
  pixels_.resize(count);
  std::memcpy(pixels_.data(), buffer.Pixels(), count * sizeof(std::uint32_t));
}

std::string Picture::Compare(const TCanvas& canvas) const {
  const PixelBuffer& buffer = canvas.Buffer();
  // Must come first: the comparison below reads as many pixels as were stored, which could run
  // past the end of a smaller buffer.
  if (buffer.DeviceWidth() != width_ || buffer.DeviceHeight() != height_) {
    std::ostringstream text;
    text << "picture of " << buffer.DeviceWidth() << "x" << buffer.DeviceHeight()
         << " device pixels instead of " << width_ << "x" << height_;
    return text.str();
  }
  const std::uint32_t* actual = buffer.Pixels();
  const std::size_t count = pixels_.size();
  if (std::memcmp(actual, pixels_.data(), count * sizeof(std::uint32_t)) == 0) return {};
  const auto at = static_cast<std::size_t>(
      std::mismatch(actual, actual + count, pixels_.begin()).first - actual);
  std::ostringstream text;
  // With a width of 700, index 1403 is pixel (3, 2). The coordinates are written before std::hex,
  // which would turn them hexadecimal too.
  text << "device pixel (" << at % static_cast<std::size_t>(width_) << ", "
       << at / static_cast<std::size_t>(width_) << ") 0x" << std::hex << actual[at]
       << " instead of 0x" << pixels_[at];
  return text.str();
}

}  // namespace reliability
