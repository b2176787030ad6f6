#pragma once

#include <vector>

#include "core/canvas.h"

// Every pixel of a canvas's image, row by row: two pictures compare equal when
// these do.
inline std::vector<TColor> Pixels(const TCanvas& canvas) {
  std::vector<TColor> pixels;
  for (int y = 0; y < canvas.ImageHeight(); ++y) {
    for (int x = 0; x < canvas.ImageWidth(); ++x)
      pixels.push_back(canvas.Pixel(x, y));
  }
  return pixels;
}
