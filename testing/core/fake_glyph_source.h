#pragma once

#include <map>
#include <string>
#include <tuple>

#include "core/glyph_source.h"

// A glyph source with made-up faces, so that text can be tested without a
// window system: every glyph of pixel size s is a box s/2 logical pixels wide
// and s/2 high standing on the baseline, fully covered but for its left
// column, which is half covered. Ascent is the size, descent a quarter of it.
class FakeGlyphSource final : public GlyphSource {
 public:
  FaceMetrics Metrics(const std::string& /*faceName*/, int pixelSize) override {
    return {pixelSize, pixelSize / 4};
  }

  GlyphImage Glyph(const std::string& faceName, int pixelSize, double devicePixelRatio,
                   char32_t codePoint) override {
    ++asked[{faceName, pixelSize, devicePixelRatio, codePoint}];
    GlyphImage glyph;
    glyph.Advance = pixelSize / 2;
    glyph.Width = static_cast<int>(pixelSize / 2 * devicePixelRatio);
    glyph.Height = glyph.Width;
    glyph.Top = -glyph.Height;
    for (int y = 0; y < glyph.Height; ++y) {
      for (int x = 0; x < glyph.Width; ++x)
        glyph.Coverage.push_back(x == 0 ? 128 : 255);
    }
    return glyph;
  }

  // How often each glyph was asked for: face, pixel size, ratio, code point.
  std::map<std::tuple<std::string, int, double, char32_t>, int> asked;
};
