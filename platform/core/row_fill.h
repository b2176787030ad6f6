#pragma once

#include <cstddef>
#include <cstdint>

// Sets `count` pixels from `pixels` on to `pixel`: the innermost loop of every
// shape the canvas fills, often a single row a few dozen pixels long. How to
// make it fast depends on the C library, so the build picks one of two
// definitions (see CMakeLists.txt).
void FillRow(std::uint32_t* pixels, std::size_t count, std::uint32_t pixel);
