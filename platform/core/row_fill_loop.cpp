#include <algorithm>

#include "row_fill.h"

// In WebAssembly: the C library's wmemset is a plain loop compiled without
// optimisation for this use, so the loop is ours, compiled with the program.
void FillRow(std::uint32_t* pixels, std::size_t count, std::uint32_t pixel) {
  std::fill_n(pixels, count, pixel);
}
