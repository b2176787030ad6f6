#include "picture.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/canvas.h"
#include "platform/canvas_surface.h"

namespace reliability {

namespace {

// The canvas's image as 32-bit pixels, converted only if it is not already.
QImage PixelsOf(const TCanvas& canvas) {
  const QImage& image = canvas.Surface().Image();
  return image.depth() == 32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void Picture::Take(const TCanvas& canvas) {
  const QImage image = PixelsOf(canvas);
  width_ = image.width();
  height_ = image.height();
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::copy_n(row, width_, pixels_.begin() + static_cast<long>(y) * width_);
  }
}

std::string Picture::Compare(const TCanvas& canvas) const {
  const QImage image = PixelsOf(canvas);
  if (image.width() != width_ || image.height() != height_) {
    std::ostringstream text;
    text << "picture of " << image.width() << "x" << image.height() << " device pixels instead of "
         << width_ << "x" << height_;
    return text.str();
  }
  const auto bytes = static_cast<std::size_t>(width_) * sizeof(std::uint32_t);
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* expected = pixels_.data() + static_cast<long>(y) * width_;
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    if (std::memcmp(row, expected, bytes) == 0) continue;
    const int x = static_cast<int>(std::mismatch(row, row + width_, expected).first - row);
    std::ostringstream text;
    text << "device pixel (" << x << ", " << y << ") 0x" << std::hex << row[x] << " instead of 0x"
         << expected[x];
    return text.str();
  }
  return {};
}

}  // namespace reliability
