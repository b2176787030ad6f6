#pragma once

#include <map>
#include <string>

#include "core/canvas.h"

// A canvas area as lines of characters, one per pixel, so that a test can
// state the pixels it expects as a picture. `legend` names the colours that
// matter; any other colour shows as '?'.
inline std::string Picture(const TCanvas& canvas, const TRect& area,
                           const std::map<TColor, char>& legend) {
  std::string picture;
  for (int y = area.Top; y < area.Bottom; ++y) {
    if (y > area.Top) picture += '\n';
    for (int x = area.Left; x < area.Right; ++x) {
      const auto found = legend.find(canvas.Pixel(x, y));
      picture += found != legend.end() ? found->second : '?';
    }
  }
  return picture;
}
