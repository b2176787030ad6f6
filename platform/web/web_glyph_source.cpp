#include "web_glyph_source.h"

#include <array>

#include "text_encoding.h"
#include "web_page.h"

std::string FamiliesFor(const std::string& faceName) {
  if (IsSymbolFace(faceName)) return R"("DejaVu Sans", "Liberation Sans", Arial, sans-serif)";
  if (faceName == "Arial" || faceName == "MS Sans Serif") {
    return R"(Arial, "Liberation Sans", Helvetica, sans-serif)";
  }
  if (faceName == "Times New Roman") return R"("Times New Roman", "Liberation Serif", serif)";
  // Any other name as a CSS string: quotes and backslashes escaped, control
  // characters left out.
  std::string quoted = "\"";
  for (const char c : faceName) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + R"(", sans-serif)";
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
                             static_cast<int>(codePoint), box.data());
  GlyphImage glyph;
  glyph.Left = box[0];
  glyph.Top = box[1];
  glyph.Width = box[2];
  glyph.Height = box[3];
  glyph.Advance = box[4];
  glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) *
                        static_cast<std::size_t>(glyph.Height));
  if (!glyph.Coverage.empty()) quorvant_page_glyph_coverage(glyph.Coverage.data());
  return glyph;
}
