#include <cwchar>

#include "core/row_fill.h"

// On the desktop: glibc's wmemset stores with the widest registers the
// processor has, where a loop of 32-bit stores is compiled to one store a
// pixel at the optimisation level distributions build with. It writes each
// row afresh, which is faster than copying a filled row, since nothing has
// to be read.
static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "a pixel is set as one wchar_t");

void FillRow(std::uint32_t* pixels, std::size_t count, std::uint32_t pixel) {
  std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(pixel), count);
}

void FillRows(std::uint32_t* first, std::size_t stride, std::size_t count, std::size_t rows,
              std::uint32_t pixel) {
  for (std::size_t row = 0; row < rows; ++row)
    FillRow(first + row * stride, count, pixel);
}
