#include "font_face.h"

#include <algorithm>

#include "face_selection.h"
#include "glyph_source.h"
#include "text_encoding.h"

namespace {

constexpr int kControlPixelSize = 11;

QString FamilyFor(const std::string& name) {
  if (IsSymbolFace(name)) return QStringLiteral("DejaVu Sans");
  if (name == "Arial" || name == "MS Sans Serif") return QStringLiteral("Liberation Sans");
  if (name == "Times New Roman") return QStringLiteral("Liberation Serif");
  return QString::fromStdString(name);
}

}  // namespace

QFont FontAtPixelSize(const std::string& faceName, int pixelSize) {
  QFont font(FamilyFor(faceName));
  font.setPixelSize(std::max(1, pixelSize));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferMatch);
  return font;
}

QFont QFontFor(const TFont& font) {
  GlyphSource* source = PlatformGlyphSource();
  const int pixelSize =
      source != nullptr ? SelectFace(*source, font.Name, font.Height).PixelSize : kControlPixelSize;
  return FontAtPixelSize(font.Name, pixelSize);
}
