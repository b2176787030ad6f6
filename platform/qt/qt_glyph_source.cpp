/*
 * Measures and rasterises one character at a time with Qt fonts, which are cached by face name and
 * pixel size and stay cached. Glyph sizes a transparent image from the ink box, draws the
 * character into it and keeps the alpha channel as coverage. The advance is in logical pixels, the
 * image's size and offsets in device pixels.
 */
#include "qt/qt_glyph_source.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "qt/font_face.h"

namespace {

// Room around a glyph's reported ink box for the edges that antialiasing and
// hinting add, in logical pixels.
constexpr int kInkMargin = 2;

}  // namespace

const QFont& QtGlyphSource::FontFor(const std::string& faceName, int pixelSize) {
  const auto key = std::make_pair(faceName, pixelSize);
  auto found = fonts_.find(key);
  if (found == fonts_.end())
    found = fonts_.emplace(key, FontAtPixelSize(faceName, pixelSize)).first;
  // References into a std::map survive later insertions, so callers can hold this one.
  return found->second;
}

FaceMetrics QtGlyphSource::Metrics(const std::string& faceName, int pixelSize) {
  const QFontMetrics metrics(FontFor(faceName, pixelSize));
  return {metrics.ascent(), metrics.descent()};
}

GlyphImage QtGlyphSource::Glyph(const std::string& faceName, int pixelSize, double devicePixelRatio,
                                char32_t codePoint) {
  const QFont& font = FontFor(faceName, pixelSize);
  const QString text = QString::fromUcs4(&codePoint, 1);
  const QFontMetrics metrics(font);
  GlyphImage glyph;
  glyph.Advance = metrics.horizontalAdvance(text);
  const QRect ink = metrics.boundingRect(text);
  if (ink.isEmpty()) return glyph;

  // Edges round outward to keep partly covered device pixels: ink from 1, 6 wide, at ratio 1.5
  // runs from floor(-1.5) = -2 to ceil(13.5) = 14.
  const int left = static_cast<int>(std::floor((ink.left() - kInkMargin) * devicePixelRatio));
  const int top = static_cast<int>(std::floor((ink.top() - kInkMargin) * devicePixelRatio));
  const int right =
      static_cast<int>(std::ceil((ink.left() + ink.width() + kInkMargin) * devicePixelRatio));
  const int bottom =
      static_cast<int>(std::ceil((ink.top() + ink.height() + kInkMargin) * devicePixelRatio));
  // An oversized glyph keeps its advance but gets no pixels.
  if (static_cast<long long>(right - left) * (bottom - top) > kMostGlyphPixels) return glyph;
  QImage image(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    // The shift is in device pixels, so it precedes the scale.
    painter.translate(-left, -top);
    painter.scale(devicePixelRatio, devicePixelRatio);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, 0), text);
  }
  glyph.Width = image.width();
  glyph.Height = image.height();
  glyph.Left = left;
  glyph.Top = top;
  glyph.Coverage.reserve(static_cast<std::size_t>(glyph.Width) * glyph.Height);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      glyph.Coverage.push_back(static_cast<std::uint8_t>(qAlpha(row[x])));
  }
  return glyph;
}
