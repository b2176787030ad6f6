#include "font_face.h"

#include <QTextLayout>
#include <algorithm>
#include <map>
#include <utility>

#include "text_encoding.h"

namespace {

// Heights beyond this are drawn at this size: nothing larger fits a screen, and
// rasterising glyphs thousands of pixels high only costs time and memory.
constexpr int kLargestHeight = 2048;
constexpr int kDefaultCharacterHeight = 13;

// The installed face that stands in for a face name. "Arial" and "Times New
// Roman" have metric-compatible Liberation faces; "Symbol" is drawn from its
// Unicode equivalents in a face that has the Greek and mathematical glyphs.
QString FamilyFor(const std::string& name) {
  if (IsSymbolFace(name)) return QStringLiteral("DejaVu Sans");
  if (name == "Arial" || name == "MS Sans Serif") return QStringLiteral("Liberation Sans");
  if (name == "Times New Roman") return QStringLiteral("Liberation Serif");
  return QString::fromStdString(name);
}

QFont FontAtPixelSize(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(std::max(1, pixelSize));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferMatch);
  return font;
}

int NaturalCellHeight(const QFontMetrics& metrics) {
  return metrics.ascent() + metrics.descent();
}

// The largest pixel size whose natural cell fits in `cellHeight` rows.
QFont FontForCellHeight(const QString& family, int cellHeight) {
  int low = 1;
  int high = cellHeight;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (NaturalCellHeight(QFontMetrics(FontAtPixelSize(family, middle))) <= cellHeight) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return FontAtPixelSize(family, low);
}

FontFace Resolve(const TFont& request) {
  const QString family = FamilyFor(request.Name);
  if (request.Height > 0) {
    const int cellHeight = std::min(request.Height, kLargestHeight);
    QFont font = FontForCellHeight(family, cellHeight);
    QFontMetrics metrics(font);
    // Rows the face does not fill go above its ascent, as internal leading.
    const int leading = cellHeight - NaturalCellHeight(metrics);
    return {font, metrics, cellHeight, leading + metrics.ascent()};
  }
  const int characterHeight =
      request.Height == 0 ? kDefaultCharacterHeight : -std::max(request.Height, -kLargestHeight);
  QFont font = FontAtPixelSize(family, characterHeight);
  QFontMetrics metrics(font);
  return {font, metrics, NaturalCellHeight(metrics), metrics.ascent()};
}

std::map<std::pair<std::string, int>, FontFace>& Faces() {
  static std::map<std::pair<std::string, int>, FontFace> faces;
  return faces;
}

constexpr std::size_t kShapesKeptPerFace = 256;

std::map<const FontFace*, std::map<std::string, TextShape, std::less<>>>& Shapes() {
  static std::map<const FontFace*, std::map<std::string, TextShape, std::less<>>> shapes;
  return shapes;
}

TextShape Shape(const FontFace& face, const std::string& text, const std::string& faceName) {
  const QString glyphs = DecodeToQString(text, faceName);
  QTextLayout layout(glyphs, face.Font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return {face.Metrics.horizontalAdvance(glyphs), face.Metrics.boundingRect(glyphs),
          layout.glyphRuns(), line.ascent()};
}

}  // namespace

void ForgetFontFaces() {
  Shapes().clear();
  Faces().clear();
}

const FontFace& FaceFor(const TFont& font) {
  auto& faces = Faces();
  const auto key = std::make_pair(font.Name, font.Height);
  auto found = faces.find(key);
  if (found == faces.end()) found = faces.emplace(key, Resolve(font)).first;
  return found->second;
}

TextShape ShapeOf(const TFont& font, const std::string& text) {
  const FontFace& face = FaceFor(font);
  auto& kept = Shapes()[&face];
  if (const auto found = kept.find(text); found != kept.end()) return found->second;
  TextShape shape = Shape(face, text, font.Name);
  if (kept.size() < kShapesKeptPerFace) kept.emplace(text, shape);
  return shape;
}

QString DecodeToQString(const std::string& bytes, const std::string& faceName) {
  const std::u16string text = DecodeText(bytes, faceName);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
