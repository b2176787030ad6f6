#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "testing/gtest/canvas_pixels.h"

namespace {

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;
constexpr int kSize = 16;

struct Box {
  const char* name;
  int left, top, right, bottom;
};

// Boxes that are empty, inverted, at the ends of the integer range or far off
// the image. None may crash or overflow; what lands on the image must follow
// from the box.
const Box kBoxes[] = {
    {"Empty", 5, 5, 5, 5},
    {"NoWidth", 5, 2, 5, 9},
    {"Inverted", 12, 12, 3, 3},
    {"WholeRange", kMin, kMin, kMax, kMax},
    {"WholeRangeInverted", kMax, kMax, kMin, kMin},
    {"AllAtMinimum", kMin, kMin, kMin, kMin},
    {"AllAtMaximum", kMax, kMax, kMax, kMax},
    {"FarLeftAndAbove", kMin, kMin, kMin + 10, kMin + 10},
    {"FarRightAndBelow", kMax - 10, kMax - 10, kMax, kMax},
    {"HugeToTheRight", 4, 4, kMax, 8},
    {"FarOffTheImage", -1000000000, 7, -999999000, 9},
};

class CanvasBadBoxTest : public ::testing::TestWithParam<Box> {
 protected:
  CanvasBadBoxTest() {
    canvas.Pen.Color = clNavy;
    canvas.Brush.Color = clLime;
  }
  TCanvas canvas{kSize, kSize};
};

TEST_P(CanvasBadBoxTest, ShapesAreSafe) {
  const Box& b = GetParam();
  canvas.Rectangle(b.left, b.top, b.right, b.bottom);
  canvas.FillRect(b.left, b.top, b.right, b.bottom);
  canvas.Ellipse(b.left, b.top, b.right, b.bottom);
  for (const int corner : {0, -5, 40, kMin, kMax}) {
    canvas.RoundRect(b.left, b.top, b.right, b.bottom, corner, corner);
  }
  canvas.MoveTo(b.left, b.top);
  canvas.LineTo(b.right, b.bottom);
  canvas.TextOut(b.left, b.top, "Quorvant");
  canvas.TextOut(b.right, b.bottom, "\xA9");
  // The corner pixel is outside every box of the table but those that cover
  // the whole image.
  if (std::string(b.name).starts_with("WholeRange")) {
    EXPECT_NE(canvas.Pixel(0, 0), clWhite);
  } else {
    EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
  }
}

INSTANTIATE_TEST_SUITE_P(BadInput, CanvasBadBoxTest, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

// A box far larger than the image: what the image shows is the inside of the
// shape, in the brush colour.
TEST(CanvasBadInput, ShapesOverTheWholeRangeFillTheImageWithTheBrush) {
  const std::vector<std::function<void(TCanvas&)>> shapes = {
      [](TCanvas& c) { c.Rectangle(kMin, kMin, kMax, kMax); },
      [](TCanvas& c) { c.FillRect(kMin, kMin, kMax, kMax); },
      [](TCanvas& c) { c.Ellipse(kMin, kMin, kMax, kMax); },
      [](TCanvas& c) { c.RoundRect(kMin, kMin, kMax, kMax, 100, 100); },
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    TCanvas canvas(kSize, kSize);
    canvas.Pen.Color = clNavy;
    canvas.Brush.Color = clLime;
    shapes[i](canvas);
    EXPECT_EQ(Pixels(canvas), std::vector<TColor>(kSize * kSize, clLime)) << "shape " << i;
  }
}

// Lines between the ends of the integer range cross the image where their
// equation says, with no overflow in the stepping.
TEST(CanvasBadInput, LinesAcrossTheWholeRangeCrossTheImageWhereTheyShould) {
  TCanvas diagonal(kSize, kSize);
  diagonal.Pen.Color = clNavy;
  diagonal.MoveTo(kMin, kMin);
  diagonal.LineTo(kMax, kMax);
  TCanvas reference(kSize, kSize);
  reference.Pen.Color = clNavy;
  reference.MoveTo(0, 0);
  reference.LineTo(kSize, kSize);
  EXPECT_EQ(Pixels(diagonal), Pixels(reference));

  TCanvas across(kSize, kSize);
  across.Pen.Color = clNavy;
  across.MoveTo(kMin, 5);
  across.LineTo(kMax, 5);
  for (int x = 0; x < kSize; ++x)
    EXPECT_EQ(across.Pixel(x, 5), clNavy) << x;

  TCanvas down(kSize, kSize);
  down.Pen.Color = clNavy;
  down.Pen.Width = 3;
  down.MoveTo(7, kMax);
  down.LineTo(7, kMin);
  for (int y = 0; y < kSize; ++y)
    EXPECT_EQ(down.Pixel(8, y), clNavy) << y;
}

// A pen width below one draws as a one-pixel pen.
TEST(CanvasBadInput, PenWidthBelowOneDrawsOnePixelWide) {
  const auto draw = [](int penWidth) {
    TCanvas canvas(kSize, kSize);
    canvas.Pen.Color = clNavy;
    canvas.Pen.Width = penWidth;
    canvas.Brush.Color = clLime;
    canvas.Rectangle(1, 1, 8, 8);
    canvas.Ellipse(8, 1, 15, 8);
    canvas.RoundRect(1, 9, 8, 15, 4, 4);
    canvas.MoveTo(9, 9);
    canvas.LineTo(15, 14);
    return Pixels(canvas);
  };
  const std::vector<TColor> onePixel = draw(1);
  for (const int width : {0, -1, -3, kMin})
    EXPECT_EQ(draw(width), onePixel) << "width " << width;
}

// Font heights of zero, negative, tiny and at the ends of the range measure
// and draw without harm; text anywhere, however far off, is safe.
TEST(CanvasBadInput, AnyFontHeightAndTextPositionIsSafe) {
  for (const int height : {0, 1, -1, 2, 30, -30, kMax, kMin, kMin + 1}) {
    TCanvas canvas(kSize, kSize);
    for (const char* name : {"Arial", "Symbol"}) {
      canvas.Font = TFont{name, height, clBlack};
      EXPECT_GE(canvas.TextHeight("Ag"), 0) << name << " " << height;
      EXPECT_GE(canvas.TextWidth("Ag"), 0) << name << " " << height;
      EXPECT_EQ(canvas.TextWidth(""), 0);
      for (const auto& [x, y] : {std::pair{0, 0},
                                 {-5, -5},
                                 {kMin, kMin},
                                 {kMax, kMax},
                                 {kMax - 3, 2},
                                 {2, kMin + 3},
                                 {kMin, kMax}}) {
        canvas.TextOut(x, y, "Ag\xA9");
        canvas.TextOut(x, y, "");
      }
    }
  }
}

}  // namespace
