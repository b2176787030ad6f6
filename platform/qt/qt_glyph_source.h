#pragma once

#include <QFont>
#include <map>
#include <string>
#include <utility>

#include "core/glyph_source.h"

// Glyphs as Qt renders them from the installed fonts: each glyph is drawn once
// into a coverage mask at the screen's resolution; the canvas keeps it.
// Needs the application's QGuiApplication for as long as it lives.
class QtGlyphSource final : public GlyphSource {
 public:
  FaceMetrics Metrics(const std::string& faceName, int pixelSize) override;
  GlyphImage Glyph(const std::string& faceName, int pixelSize, double devicePixelRatio,
                   char32_t codePoint) override;

 private:
  const QFont& FontFor(const std::string& faceName, int pixelSize);

  std::map<std::pair<std::string, int>, QFont> fonts_;
};
