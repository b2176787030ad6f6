/*
 * Turns a face name into a CSS font list and has the page measure or draw with it. A glyph takes
 * two calls: the first renders it and reports its box, the second copies out the mask the page has
 * kept, so no other glyph may be rendered between them.
 */
#include "web/web_glyph_source.h"

#include <array>

#include "core/face_stand_ins.h"
#include "web/web_page.h"

// Each stand-in as a CSS string (quotes and backslashes escaped, control
// characters left out), then the generic family.
std::string FamiliesFor(const std::string& faceName) {
  const FaceStandIns standIns = StandInsFor(faceName);
  std::string families;
  for (const std::string& family : standIns.Families) {
    families += '"';
    for (const char c : family) {
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
      // would be dropped as control characters.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
      if (c == '"' || c == '\\') families += '\\';
      families += c;
    }
    families += "\", ";
  }
  return families + (standIns.Serif ? "serif" : "sans-serif");
}

FaceMetrics WebGlyphSource::Metrics(const std::string& faceName, int pixelSize) {
  std::array<int, 2> metrics{};
  quorvant_page_face_metrics(FamiliesFor(faceName).c_str(), pixelSize, metrics.data());
  return {metrics[0], metrics[1]};
}

GlyphImage WebGlyphSource::Glyph(const std::string& faceName, int pixelSize,
                                 double devicePixelRatio, char32_t codePoint) {
  std::array<int, 5> box{};
  quorvant_page_render_glyph(FamiliesFor(faceName).c_str(), pixelSize, devicePixelRatio,
                             static_cast<int>(codePoint), static_cast<double>(kMostGlyphPixels),
                             box.data());
  GlyphImage glyph;
  glyph.Left = box[0];
  glyph.Top = box[1];
  glyph.Width = box[2];
  glyph.Height = box[3];
  glyph.Advance = box[4];
  // One byte per pixel; an empty box needs no copy and still carries its advance.
  glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) *
                        static_cast<std::size_t>(glyph.Height));
  if (!glyph.Coverage.empty()) quorvant_page_glyph_coverage(glyph.Coverage.data());
  return glyph;
}
