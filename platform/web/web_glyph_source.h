#pragma once

#include <string>

#include "core/glyph_source.h"

// Glyphs drawn by the browser: each is rendered once with the page's 2D
// canvas text, in the installed face that stands in for the face name, and
// read back as coverage.
class WebGlyphSource final : public GlyphSource {
 public:
  FaceMetrics Metrics(const std::string& faceName, int pixelSize) override;
  GlyphImage Glyph(const std::string& faceName, int pixelSize, double devicePixelRatio,
                   char32_t codePoint) override;
};

// The CSS font-family list of the faces that stand in for a face name.
std::string FamiliesFor(const std::string& faceName);
