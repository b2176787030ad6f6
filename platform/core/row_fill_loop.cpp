#include <algorithm>
#include <cstring>

#include "row_fill.h"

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
