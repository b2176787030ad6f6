/*
 * Pins down which pixels the canvas paints, by drawing on small canvases and reading the pixels
 * back. Three parameterised suites compare simple shapes and lines with drawn-out pictures, check
 * larger shapes by their properties, and count the pixels of sloping lines; plain tests cover how
 * colours resolve and what setting one does to the brush. Each test draws on a PaintedCanvas,
 * where paper, pen and brush differ in colour, so that a pixel's colour tells what painted it.
 * Only the button face test changes something outside its canvas, and it puts that back before it
 * ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "pixel_art.h"
#include "testing/forms/testing.h"

namespace {

constexpr TColor kPaper = clWhite;
constexpr TColor kPen = clNavy;
constexpr TColor kBrush = clLime;

const std::map<TColor, char> kLegend = {{kPaper, '.'}, {kPen, '#'}, {kBrush, 'o'}};

// A white canvas with a navy pen one pixel wide and a solid lime brush.
struct PaintedCanvas {
  explicit PaintedCanvas(int width, int height) : canvas(width, height) {
    canvas.Pen.Color = kPen;
    canvas.Pen.Width = 1;
    // Setting the colour also makes the brush solid, so a case that wants a clear brush must set
    // the style afterwards.
    canvas.Brush.Color = kBrush;
  }
  TCanvas canvas;
};

// One drawing and the picture it must leave. The name becomes part of the test's name, so it must
// be unique in the list and hold only letters, digits and underscores.
struct PictureCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  const char* expected;  // 9 x 9 pixels from the origin, a line per row
};

class CanvasPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(CanvasPictureTest, PaintsExactlyThesePixels) {
  PaintedCanvas painted(9, 9);
  GetParam().draw(painted.canvas);
  // The expected raw strings begin with the line break that follows their opening bracket, so the
  // picture gets one in front too.
  EXPECT_EQ("\n" + Picture(painted.canvas, {0, 0, 9, 9}, kLegend), GetParam().expected);
}

// Rectangle(2, 2, 7, 7) covers columns and rows 2 to 6, as right and bottom are exclusive. The pen
// takes the outermost ring of these 5 x 5 pixels and leaves 3 x 3 to the brush.
constexpr const char* kOutlinedTwoToSix = R"(
.........
.........
..#####..
..#ooo#..
..#ooo#..
..#ooo#..
..#####..
.........
.........)";

constexpr const char* kBlank = R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)";

// Every drawing here keeps clear of the canvas edge, so a pixel painted one too far shows in the
// picture instead of being clipped away.
INSTANTIATE_TEST_SUITE_P(
    PixelConventions, CanvasPictureTest,
    ::testing::Values(PictureCase{"RectangleRightAndBottomExclusive",
                                  [](TCanvas& c) { c.Rectangle(2, 2, 7, 7); }, kOutlinedTwoToSix},
                      PictureCase{"RectangleWithCornersSwapped",
                                  [](TCanvas& c) { c.Rectangle(7, 7, 2, 2); }, kOutlinedTwoToSix},
                      PictureCase{"RectangleOnePixel", [](TCanvas& c) { c.Rectangle(4, 4, 5, 5); },
                                  R"(
.........
.........
.........
.........
....#....
.........
.........
.........
.........)"},
                      PictureCase{"RectangleWithClearBrushOutlinesOnly",
                                  [](TCanvas& c) {
                                    c.Brush.Style = bsClear;
                                    c.Rectangle(2, 2, 7, 7);
                                  },
                                  R"(
.........
.........
..#####..
..#...#..
..#...#..
..#...#..
..#####..
.........
.........)"},
                      PictureCase{"FillRectBrushOnly", [](TCanvas& c) { c.FillRect(2, 2, 7, 7); },
                                  R"(
.........
.........
..ooooo..
..ooooo..
..ooooo..
..ooooo..
..ooooo..
.........
.........)"},
                      PictureCase{"FillRectWithClearBrushPaintsNothing",
                                  [](TCanvas& c) {
                                    // FillRect does not use the pen, so with a clear brush nothing
                                    // is left to paint.
                                    c.Brush.Style = bsClear;
                                    c.FillRect(2, 2, 7, 7);
                                  },
                                  kBlank},
                      PictureCase{"LineRightwardStopsBeforeItsEnd",
                                  [](TCanvas& c) {
                                    c.MoveTo(1, 4);
                                    c.LineTo(7, 4);
                                  },
                                  R"(
.........
.........
.........
.........
.######..
.........
.........
.........
.........)"},
                      PictureCase{"LineLeftwardStopsBeforeItsEnd",
                                  [](TCanvas& c) {
                                    // Which end is left out follows the direction, not the smaller
                                    // coordinate: going left, columns 7 to 2 are painted and
                                    // column 1 is not.
                                    c.MoveTo(7, 4);
                                    c.LineTo(1, 4);
                                  },
                                  R"(
.........
.........
.........
.........
..######.
.........
.........
.........
.........)"},
                      PictureCase{"LineDownwardStopsBeforeItsEnd",
                                  [](TCanvas& c) {
                                    c.MoveTo(4, 1);
                                    c.LineTo(4, 7);
                                  },
                                  R"(
.........
....#....
....#....
....#....
....#....
....#....
....#....
.........
.........)"},
                      PictureCase{"DiagonalLine",
                                  [](TCanvas& c) {
                                    c.MoveTo(1, 1);
                                    c.LineTo(6, 6);
                                  },
                                  R"(
.........
.#.......
..#......
...#.....
....#....
.....#...
.........
.........
.........)"},
                      PictureCase{"PolylineGoesOnFromTheEndPoint",
                                  [](TCanvas& c) {
                                    c.MoveTo(1, 1);
                                    // Stops before (6, 1) but leaves the position there, so the
                                    // next line starts at that corner and paints it.
                                    c.LineTo(6, 1);
                                    c.LineTo(6, 6);
                                  },
                                  R"(
.........
.######..
......#..
......#..
......#..
......#..
.........
.........
.........)"},
                      PictureCase{"LineOfNoLengthDrawsNothing",
                                  [](TCanvas& c) {
                                    c.MoveTo(4, 4);
                                    c.LineTo(4, 4);
                                  },
                                  kBlank},
                      PictureCase{"ThreePixelPenStampsASquarePerStep",
                                  [](TCanvas& c) {
                                    c.Pen.Width = 3;
                                    c.MoveTo(2, 4);
                                    // The centres run over columns 2 to 5 and each stamps the 3 x
                                    // 3 square around it, which paints columns 1 to 6 and rows 3
                                    // to 5. A wide pen thus reaches the end column that a
                                    // one-pixel pen leaves out.
                                    c.LineTo(6, 4);
                                  },
                                  R"(
.........
.........
.........
.######..
.######..
.######..
.........
.........
.........)"},
                      PictureCase{"ThreePixelPenDiagonal",
                                  [](TCanvas& c) {
                                    c.Pen.Width = 3;
                                    c.MoveTo(2, 2);
                                    // The squares are centred on (2, 2) to (5, 5). Row 1 is
                                    // touched by the first alone, columns 1 to 3; row 3 by the
                                    // first three, columns 1 to 5.
                                    c.LineTo(6, 6);
                                  },
                                  R"(
.........
.###.....
.####....
.#####...
..#####..
...####..
....###..
.........
.........)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shapes that must stay inside their bounding box, touch all four of its sides,
// fill their inside with the brush, use no colour but pen and brush, and come
// out as symmetric as their box.
struct InscribedCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  TRect box;
  bool cornersOutside;  // the box's corner pixels lie outside the shape
};

class InscribedShapeTest : public ::testing::TestWithParam<InscribedCase> {};

TEST_P(InscribedShapeTest, StaysInsideItsBoxAndTouchesEverySide) {
  const InscribedCase& shape = GetParam();
  // Larger than every box in the list, so that each shape has paper on all sides where a stray
  // pixel would show.
  PaintedCanvas painted(24, 18);
  shape.draw(painted.canvas);
  const TCanvas& canvas = painted.canvas;
  const TRect& box = shape.box;

  std::set<int> penColumns, penRows;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 24; ++x) {
      const TColor pixel = canvas.Pixel(x, y);
      const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
      if (!inside) {
        EXPECT_EQ(pixel, kPaper) << "outside the box at " << x << ", " << y;
      } else {
        // Smoothed edges would give mixtures of two colours; only the three exact ones may appear.
        EXPECT_TRUE(pixel == kPaper || pixel == kPen || pixel == kBrush)
            << "blended colour 0x" << std::hex << pixel << std::dec << " at " << x << ", " << y;
      }
      if (pixel == kPen) {
        penColumns.insert(x);
        penRows.insert(y);
      }
    }
  }
  // Right and Bottom are exclusive: the last column of the box {3, 2, 20, 13} is 19 and its last
  // row 12. One pen pixel in each is enough, since a curve may touch a side at a few pixels only.
  EXPECT_TRUE(penColumns.contains(box.Left) && penColumns.contains(box.Right - 1));
  EXPECT_TRUE(penRows.contains(box.Top) && penRows.contains(box.Bottom - 1));
  EXPECT_EQ(canvas.Pixel((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2), kBrush);
  for (int y = box.Top; y < box.Bottom; ++y) {
    for (int x = box.Left; x < box.Right; ++x) {
      // Reflects within the box: with Left 3 and Right 20, column 3 maps to 3 + 20 - 1 - 3 = 19
      // and the middle column, 11, to itself.
      const int mirroredX = box.Left + box.Right - 1 - x;
      const int mirroredY = box.Top + box.Bottom - 1 - y;
      EXPECT_EQ(canvas.Pixel(x, y), canvas.Pixel(mirroredX, y)) << "at " << x << ", " << y;
      EXPECT_EQ(canvas.Pixel(x, y), canvas.Pixel(x, mirroredY)) << "at " << x << ", " << y;
    }
  }
  if (shape.cornersOutside) {
    EXPECT_EQ(canvas.Pixel(box.Left, box.Top), kPaper);
    EXPECT_EQ(canvas.Pixel(box.Right - 1, box.Top), kPaper);
    EXPECT_EQ(canvas.Pixel(box.Left, box.Bottom - 1), kPaper);
    EXPECT_EQ(canvas.Pixel(box.Right - 1, box.Bottom - 1), kPaper);
  }
}

// With half-circle ends the box is 14 - 4 = 10 pixels high, just the height of the corner ellipse,
// so the corners at each end meet with no straight side between them. Odd and even box sizes both
// occur, which tries the symmetry with and without a middle column.
INSTANTIATE_TEST_SUITE_P(
    PixelConventions, InscribedShapeTest,
    ::testing::Values(
        InscribedCase{"Ellipse", [](TCanvas& c) { c.Ellipse(3, 2, 20, 13); }, {3, 2, 20, 13}, true},
        InscribedCase{"EllipseWithCornersSwapped",
                      [](TCanvas& c) { c.Ellipse(20, 13, 3, 2); },
                      {3, 2, 20, 13},
                      true},
        InscribedCase{"SmallCircle", [](TCanvas& c) { c.Ellipse(2, 2, 9, 9); }, {2, 2, 9, 9}, true},
        InscribedCase{
            "RoundRect", [](TCanvas& c) { c.RoundRect(2, 3, 21, 15, 8, 6); }, {2, 3, 21, 15}, true},
        InscribedCase{"RoundRectWithHalfCircleEnds",
                      [](TCanvas& c) { c.RoundRect(1, 4, 23, 14, 10, 10); },
                      {1, 4, 23, 14},
                      true},
        InscribedCase{"RoundRectWithoutRounding",
                      [](TCanvas& c) { c.RoundRect(2, 3, 21, 15, 0, 0); },
                      {2, 3, 21, 15},
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// A line one pixel wide is one pixel per step along its longer axis, and no
// line, however wide or steep, blends its colour with what lies beneath.
struct LineCase {
  int x0, y0, x1, y1;
};

class LinePixelsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePixelsTest, OnePixelPerStepAndNoBlending) {
  const LineCase& line = GetParam();
  // The longer axis decides: from (2, 3) to (21, 9) it is max(19, 6) = 19 steps.
  const int steps = std::max(std::abs(line.x1 - line.x0), std::abs(line.y1 - line.y0));
  for (const int width : {1, 3}) {
    PaintedCanvas painted(24, 18);
    painted.canvas.Pen.Width = width;
    painted.canvas.MoveTo(line.x0, line.y0);
    painted.canvas.LineTo(line.x1, line.y1);
    int penPixels = 0;
    for (int y = 0; y < 18; ++y) {
      for (int x = 0; x < 24; ++x) {
        const TColor pixel = painted.canvas.Pixel(x, y);
        EXPECT_TRUE(pixel == kPaper || pixel == kPen)
            << "width " << width << " at " << x << ", " << y;
        penPixels += pixel == kPen;
      }
    }
    EXPECT_EQ(painted.canvas.Pixel(line.x0, line.y0), kPen) << "width " << width;
    // Holds for the thin pen only: a wide one paints several pixels per step, and its last square
    // covers the end point as well.
    if (width == 1) {
      EXPECT_EQ(penPixels, steps);
      EXPECT_EQ(painted.canvas.Pixel(line.x1, line.y1), kPaper);
    }
  }
}

// Shallow and steep lines in various directions, each far enough from the edges that even the
// three-pixel pen is not clipped.
INSTANTIATE_TEST_SUITE_P(PixelConventions, LinePixelsTest,
                         ::testing::Values(LineCase{2, 3, 21, 9}, LineCase{21, 9, 2, 3},
                                           LineCase{5, 2, 9, 16}, LineCase{18, 15, 4, 4},
                                           LineCase{3, 14, 20, 2}));

TEST(CanvasColours, SystemButtonFaceIsThePalettesButtonColour) {
  // The button colour set below belongs to no canvas, so it has to be put back for tests that run
  // later in the same program.
  const TColor before = ColorToRGB(clBtnFace);
  const TColor chosen = RGB(0x12, 0x34, 0x56);
  testing_support::SetSystemButtonFace(chosen);

  PaintedCanvas painted(9, 9);
  painted.canvas.Brush.Color = clBtnFace;
  painted.canvas.Pen.Color = clBtnFace;
  // The brush paints rows 0 to 3 and the pen row 8, so the two pixels read below check each tool
  // by itself.
  painted.canvas.FillRect(0, 0, 4, 4);
  painted.canvas.MoveTo(0, 8);
  painted.canvas.LineTo(9, 8);
  EXPECT_EQ(ColorToRGB(clBtnFace), chosen);
  EXPECT_EQ(painted.canvas.Pixel(1, 1), chosen);
  EXPECT_EQ(painted.canvas.Pixel(5, 8), chosen);

  // A failed EXPECT does not leave the test, so this line is still reached; an ASSERT above it
  // could leave the changed colour behind.
  testing_support::SetSystemButtonFace(before);
  EXPECT_EQ(ColorToRGB(clBtnFace), before);
}

TEST(CanvasColours, OrdinaryColoursAreRedGreenBlueFromTheLowByte) {
  PaintedCanvas painted(3, 1);
  // The literal shows the byte order: 0xFFCC99 is red 0x99, green 0xCC and blue 0xFF.
  for (const TColor color : {clRed, clGreen, clBlue, clSkyBlue, TColor{0xFFCC99}}) {
    painted.canvas.Brush.Color = color;
    painted.canvas.FillRect(0, 0, 3, 1);
    EXPECT_EQ(painted.canvas.Pixel(1, 0), color);
  }
  EXPECT_EQ(GetRValue(clSkyBlue), 0xA6);
  EXPECT_EQ(GetBValue(clSkyBlue), 0xF0);
}

TEST(CanvasBrush, SettingAColourMakesTheBrushSolid) {
  PaintedCanvas painted(9, 9);
  painted.canvas.Brush.Style = bsClear;
  // Undoes the clear style set just before; if it did not, the fill below would paint nothing.
  painted.canvas.Brush.Color = clRed;
  EXPECT_EQ(painted.canvas.Brush.Style, bsSolid);
  painted.canvas.FillRect(0, 0, 9, 9);
  EXPECT_EQ(painted.canvas.Pixel(4, 4), clRed);
}

}  // namespace
