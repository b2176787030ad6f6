/*
 * Turns a requested font height into a pixel size, cell height and baseline. A positive height is
 * the whole cell, and a binary search finds the size that fits it. A negative one gives the pixel
 * size itself, and zero takes a default.
 */
#include "core/face_selection.h"

#include <algorithm>

namespace {

constexpr int kDefaultCharacterHeight = 13;

int NaturalCellHeight(const FaceMetrics& metrics) {
  return metrics.Ascent + metrics.Descent;
}

// The largest pixel size whose natural cell fits in `cellHeight` rows; 1 when
// none does.
int PixelSizeForCell(GlyphSource& source, const std::string& faceName, int cellHeight) {
  int low = 1;
  int high = cellHeight;
  while (low < high) {
    // Rounds up so the range always shrinks: with low 4 and high 5, rounding down would try 4
    // again and again.
    const int middle = low + (high - low + 1) / 2;
    if (NaturalCellHeight(source.Metrics(faceName, middle)) <= cellHeight) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

}  // namespace

FaceLayout SelectFace(GlyphSource& source, const std::string& faceName, int height) {
  if (height > 0) {
    const int cellHeight = std::min(height, kLargestFontHeight);
    const int pixelSize = PixelSizeForCell(source, faceName, cellHeight);
    const FaceMetrics metrics = source.Metrics(faceName, pixelSize);
    // Rows the face does not fill go above its ascent, as internal leading.
    const int leading = std::max(cellHeight - NaturalCellHeight(metrics), 0);
    // A cell of 20 with ascent 14 and descent 4 has leading 2, so its baseline is 16.
    return {pixelSize, cellHeight, leading + metrics.Ascent};
  }
  // Clamped before it is negated, since negating the lowest int would overflow.
  const int pixelSize =
      height == 0 ? kDefaultCharacterHeight : -std::max(height, -kLargestFontHeight);
  const FaceMetrics metrics = source.Metrics(faceName, pixelSize);
  return {pixelSize, NaturalCellHeight(metrics), metrics.Ascent};
}

int ControlPixelSize(GlyphSource& source, const TFont& font) {
  return SelectFace(source, font.Name, font.Height).PixelSize;
}
