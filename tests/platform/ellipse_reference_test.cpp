// The canvas draws ellipses with its own rasteriser. Before, Qt's painter drew
// them: an aliased one-pixel pen stroked along the ellipse through the centres
// of the box's outer pixels. This test draws the belt's rollers and the lamp
// both ways and shows what changed: only outline pixels, each moved by at most
// one pixel. They lie where the outline steps from row to row on its curved
// stretches (most near the diagonals, a few at the ends of the flat top,
// bottom and sides), where the two rules round differently, and where Qt's
// aliased ellipses lean to one side: the new outline is mirror-symmetric.
// Fill and paper never take each other's place.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/canvas.h"

namespace {

constexpr TColor kPen = clBlack;
constexpr TColor kBrush = clLime;

TColor QtEllipsePixel(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// A circle of diameter d inscribed in (1, 1, 1 + d, 1 + d), drawn the way the
// canvas drew it through Qt.
QImage QtCircle(int d) {
  QImage image(d + 2, d + 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(0, 0, 0), 1));
  painter.setBrush(QColor(0, 255, 0));
  painter.drawEllipse(QRect(1, 1, d - 1, d - 1));
  return image;
}

// Whether a pixel of the colour lies within one pixel of (x, y).
template <class PixelAt>
bool Near(const PixelAt& pixelAt, int x, int y, TColor color) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (pixelAt(x + dx, y + dy) == color) return true;
    }
  }
  return false;
}

// The rollers at 1920 x 1080 (48 pixels) and 1024 x 768 (31), the lamp at
// those sizes (28 and 19).
class EllipseReferenceTest : public ::testing::TestWithParam<int> {};

TEST_P(EllipseReferenceTest, DiffersFromQtsOnlyByOutlinePixels) {
  const int d = GetParam();
  TCanvas canvas(d + 2, d + 2);
  canvas.Pen.Color = kPen;
  canvas.Brush.Color = kBrush;
  canvas.Ellipse(1, 1, 1 + d, 1 + d);
  const QImage qt = QtCircle(d);

  int changed = 0;
  for (int y = 1; y <= d; ++y) {
    for (int x = 1; x <= d; ++x) {
      const TColor ours = canvas.Pixel(x, y);
      const TColor theirs = QtEllipsePixel(qt, x, y);
      if (ours == theirs) continue;
      ++changed;
      EXPECT_TRUE(ours == kPen || theirs == kPen) << "fill or paper differs at " << x << ", " << y;
      const auto qtAt = [&qt](int px, int py) { return QtEllipsePixel(qt, px, py); };
      const auto oursAt = [&canvas](int px, int py) { return canvas.Pixel(px, py); };
      EXPECT_TRUE(ours == kPen ? Near(qtAt, x, y, kPen) : Near(oursAt, x, y, kPen))
          << "outline moved by more than a pixel at " << x << ", " << y;
    }
  }
  EXPECT_LE(changed, 2 * d) << changed << " of " << d * d << " pixels changed";
  RecordProperty("changed_pixels", changed);
}

INSTANTIATE_TEST_SUITE_P(RollersAndLamp, EllipseReferenceTest, ::testing::Values(48, 31, 28, 19));

}  // namespace
