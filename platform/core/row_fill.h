#pragma once

#include <cstddef>
#include <cstdint>

// The innermost loops of every shape the canvas fills, often a single row a
// few dozen pixels long. How to make them fast depends on the C library, so
// the build picks one of two definitions (see CMakeLists.txt).

// Sets `count` pixels from `pixels` on to `pixel`.
void FillRow(std::uint32_t* pixels, std::size_t count, std::uint32_t pixel);

// Sets `count` pixels in each of `rows` rows on to `pixel`, the first row
// starting at `first` and each next one `stride` pixels further on.
void FillRows(std::uint32_t* first, std::size_t stride, std::size_t count, std::size_t rows,
              std::uint32_t pixel);
