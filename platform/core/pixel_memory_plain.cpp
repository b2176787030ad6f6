#include "core/pixel_memory.h"

// In the browser: memory from the C++ heap, of exactly the size asked for.
// The engine's memory only grows, and has no pages to ask the system about.
PixelMemory::PixelMemory(std::size_t count)
    : pixels_(new std::uint32_t[count], [](std::uint32_t* pixels) { delete[] pixels; }),
      count_(count) {}
