#include <algorithm>
#include <cstring>

#include "core/row_fill.h"

namespace {

// Pixels set one by one before the rest is copied.
constexpr std::size_t kStoredPixels = 64;

}  // namespace

// In WebAssembly: the C library's wmemset is a plain loop of its own, while
// memcpy is the engine's bulk copy. So a few pixels are stored one by one and
// the rest are copies of those already set, doubling each time, which keeps a
// long run (a whole new image) fast even before the engine has optimised the
// program's code.
void FillRow(std::uint32_t* pixels, std::size_t count, std::uint32_t pixel) {
  std::size_t filled = std::min(count, kStoredPixels);
  std::fill_n(pixels, filled, pixel);
  while (filled < count) {
    const std::size_t copied = std::min(filled, count - filled);
    std::memcpy(pixels + filled, pixels, copied * sizeof(std::uint32_t));
    filled += copied;
  }
}

// The first row is filled, the others are copies of it.
void FillRows(std::uint32_t* first, std::size_t stride, std::size_t count, std::size_t rows,
              std::uint32_t pixel) {
  if (rows == 0) return;
  FillRow(first, count, pixel);
  for (std::size_t row = 1; row < rows; ++row)
    std::memcpy(first + row * stride, first, count * sizeof(std::uint32_t));
}
