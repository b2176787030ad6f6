// The rasteriser's coverage rule, pinned by small pictures at the device pixel
// ratios screens report, and the properties every shape keeps at each ratio.
// '#' is the pen, 'o' the brush, '.' the paper; one character per device pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/pixel_buffer.h"
#include "core/rounded_box.h"

namespace {

std::string DevicePicture(const PixelBuffer& buffer) {
  std::string picture;
  for (int y = 0; y < buffer.DeviceHeight(); ++y) {
    for (int x = 0; x < buffer.DeviceWidth(); ++x) {
      const TColor pixel = buffer.DevicePixel(x, y);
      picture += pixel == clWhite ? '.' : pixel == clBlack ? '#' : pixel == clRed ? 'o' : '?';
    }
    picture += '\n';
  }
  return picture;
}

struct ShapeCase {
  const char* name;
  double ratio;
  int width, height;
  std::function<void(TCanvas&)> draw;
  const char* picture;
};

std::string Drawn(const ShapeCase& shape) {
  PixelBuffer buffer(shape.width, shape.height, shape.ratio, clWhite);
  TCanvas canvas(buffer);
  canvas.Pen.Color = clBlack;
  canvas.Brush.Color = clRed;
  shape.draw(canvas);
  return DevicePicture(buffer);
}

class CoveragePictureTest : public ::testing::TestWithParam<ShapeCase> {};

// The box goes on the device grid where a rectangle's edges go, the pen and
// the corners are rounded to whole device pixels, and a device pixel is the
// shape's when its centre is inside: outlines equally thick all round and
// mirror-symmetric at every ratio.
TEST_P(CoveragePictureTest, DrawsThePinnedPixels) {
  EXPECT_EQ(Drawn(GetParam()), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(
    Coverage, CoveragePictureTest,
    ::testing::Values(
        ShapeCase{"Ellipse", 1.0, 10, 8, [](TCanvas& c) { c.Ellipse(1, 1, 9, 7); },
                  "..........\n"
                  "...####...\n"
                  "..#oooo#..\n"
                  ".#oooooo#.\n"
                  ".#oooooo#.\n"
                  "..#oooo#..\n"
                  "...####...\n"
                  "..........\n"},
        ShapeCase{"Ellipse", 1.25, 10, 8, [](TCanvas& c) { c.Ellipse(1, 1, 9, 7); },
                  ".............\n"
                  "....####.....\n"
                  "..##oooo##...\n"
                  ".##oooooo##..\n"
                  ".#oooooooo#..\n"
                  ".#oooooooo#..\n"
                  ".##oooooo##..\n"
                  "..##oooo##...\n"
                  "....####.....\n"
                  ".............\n"},
        ShapeCase{"Ellipse", 1.5, 10, 8, [](TCanvas& c) { c.Ellipse(1, 1, 9, 7); },
                  "...............\n"
                  "....######.....\n"
                  "...########....\n"
                  "..###oooo###...\n"
                  ".##oooooooo##..\n"
                  ".##oooooooo##..\n"
                  ".##oooooooo##..\n"
                  "..###oooo###...\n"
                  "...########....\n"
                  "....######.....\n"
                  "...............\n"
                  "...............\n"},
        ShapeCase{"Ellipse", 2.0, 10, 8, [](TCanvas& c) { c.Ellipse(1, 1, 9, 7); },
                  "....................\n"
                  "....................\n"
                  ".......######.......\n"
                  ".....##########.....\n"
                  "....###oooooo###....\n"
                  "...##oooooooooo##...\n"
                  "..##oooooooooooo##..\n"
                  "..##oooooooooooo##..\n"
                  "..##oooooooooooo##..\n"
                  "..##oooooooooooo##..\n"
                  "...##oooooooooo##...\n"
                  "....###oooooo###....\n"
                  ".....##########.....\n"
                  ".......######.......\n"
                  "....................\n"
                  "....................\n"},
        ShapeCase{"RoundRect", 1.0, 13, 9, [](TCanvas& c) { c.RoundRect(1, 1, 12, 8, 6, 4); },
                  ".............\n"
                  "..#########..\n"
                  ".#ooooooooo#.\n"
                  ".#ooooooooo#.\n"
                  ".#ooooooooo#.\n"
                  ".#ooooooooo#.\n"
                  ".#ooooooooo#.\n"
                  "..#########..\n"
                  ".............\n"},
        ShapeCase{"RoundRect", 1.25, 13, 9, [](TCanvas& c) { c.RoundRect(1, 1, 12, 8, 6, 4); },
                  "................\n"
                  "...##########...\n"
                  ".##oooooooooo##.\n"
                  ".#oooooooooooo#.\n"
                  ".#oooooooooooo#.\n"
                  ".#oooooooooooo#.\n"
                  ".#oooooooooooo#.\n"
                  ".#oooooooooooo#.\n"
                  ".##oooooooooo##.\n"
                  "...##########...\n"
                  "................\n"},
        ShapeCase{"RoundRect", 1.5, 13, 9, [](TCanvas& c) { c.RoundRect(1, 1, 12, 8, 6, 4); },
                  "....................\n"
                  "...#############....\n"
                  "..###############...\n"
                  ".##ooooooooooooo##..\n"
                  ".##ooooooooooooo##..\n"
                  ".##ooooooooooooo##..\n"
                  ".##ooooooooooooo##..\n"
                  ".##ooooooooooooo##..\n"
                  ".##ooooooooooooo##..\n"
                  ".##ooooooooooooo##..\n"
                  "..###############...\n"
                  "...#############....\n"
                  "....................\n"
                  "....................\n"},
        ShapeCase{"RoundRect", 2.0, 13, 9, [](TCanvas& c) { c.RoundRect(1, 1, 12, 8, 6, 4); },
                  "..........................\n"
                  "..........................\n"
                  ".....################.....\n"
                  "...####################...\n"
                  "..###oooooooooooooooo###..\n"
                  "..##oooooooooooooooooo##..\n"
                  "..##oooooooooooooooooo##..\n"
                  "..##oooooooooooooooooo##..\n"
                  "..##oooooooooooooooooo##..\n"
                  "..##oooooooooooooooooo##..\n"
                  "..##oooooooooooooooooo##..\n"
                  "..##oooooooooooooooooo##..\n"
                  "..##oooooooooooooooooo##..\n"
                  "..###oooooooooooooooo###..\n"
                  "...####################...\n"
                  ".....################.....\n"
                  "..........................\n"
                  "..........................\n"},
        ShapeCase{"RectangleWidePen", 1.5, 8, 7,
                  [](TCanvas& c) {
                    c.Pen.Width = 2;
                    c.Rectangle(1, 1, 7, 6);
                  },
                  "............\n"
                  ".#########..\n"
                  ".#########..\n"
                  ".#########..\n"
                  ".###ooo###..\n"
                  ".###ooo###..\n"
                  ".#########..\n"
                  ".#########..\n"
                  ".#########..\n"
                  "............\n"
                  "............\n"},
        ShapeCase{"SmallCircle", 1.0, 7, 7, [](TCanvas& c) { c.Ellipse(1, 1, 6, 6); },
                  ".......\n"
                  "..###..\n"
                  ".#ooo#.\n"
                  ".#ooo#.\n"
                  ".#ooo#.\n"
                  "..###..\n"
                  ".......\n"}),
    [](const auto& info) {
      std::string name = info.param.name + std::string("At") +
                         std::to_string(static_cast<int>(info.param.ratio * 100));
      return name;
    });

struct Placement {
  int left, top, right, bottom;
};

// Shapes of many sizes and places: at every ratio each stays inside the
// device pixels of its box, reaches all four sides of it, is filled in the
// middle and is its own mirror image.
TEST(CoverageProperties, ShapesFillTheirDeviceBoxSymmetrically) {
  for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
    for (const Placement& box : {Placement{0, 0, 9, 9}, Placement{3, 2, 20, 13},
                                 Placement{1, 4, 23, 14}, Placement{5, 5, 12, 21}}) {
      for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(::testing::Message()
                     << "ratio " << ratio << " box " << box.left << "," << box.top << ","
                     << box.right << "," << box.bottom << " kind " << kind);
        PixelBuffer buffer(26, 24, ratio, clWhite);
        TCanvas canvas(buffer);
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = clRed;
        if (kind == 0) canvas.Ellipse(box.left, box.top, box.right, box.bottom);
        if (kind == 1) canvas.RoundRect(box.left, box.top, box.right, box.bottom, 8, 6);
        if (kind == 2) canvas.Rectangle(box.left, box.top, box.right, box.bottom);
        const TRect device = buffer.DeviceRect({box.left, box.top, box.right, box.bottom});
        bool left = false, right = false, top = false, bottom = false;
        for (int y = 0; y < buffer.DeviceHeight(); ++y) {
          for (int x = 0; x < buffer.DeviceWidth(); ++x) {
            const TColor pixel = buffer.DevicePixel(x, y);
            const bool inside =
                x >= device.Left && x < device.Right && y >= device.Top && y < device.Bottom;
            if (!inside) {
              ASSERT_EQ(pixel, clWhite) << x << ", " << y;
              continue;
            }
            const int mirroredX = device.Left + device.Right - 1 - x;
            const int mirroredY = device.Top + device.Bottom - 1 - y;
            ASSERT_EQ(pixel, buffer.DevicePixel(mirroredX, y)) << x << ", " << y;
            ASSERT_EQ(pixel, buffer.DevicePixel(x, mirroredY)) << x << ", " << y;
            if (pixel != clBlack) continue;
            left = left || x == device.Left;
            right = right || x == device.Right - 1;
            top = top || y == device.Top;
            bottom = bottom || y == device.Bottom - 1;
          }
        }
        EXPECT_TRUE(left && right && top && bottom);
        EXPECT_EQ(
            buffer.DevicePixel((device.Left + device.Right) / 2, (device.Top + device.Bottom) / 2),
            clRed);
      }
    }
  }
}

// A line is a square of the pen's width stamped at each pixel a one-pixel pen
// sets at ratio 1, put on the device grid as the canvas documents: from the
// device edge of its logical corner, as many device pixels wide as the pen
// width times the ratio, rounded (at least one). Lines of every slope and
// direction, some running off the buffer, with gaps between the stamps of a
// thin pen at fractional ratios.
TEST(CoverageProperties, LinesAreThePensSquaresAlongTheThinLine) {
  constexpr int kSize = 30, kMargin = 8;
  for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
    for (const int pen : {1, 2, 3, 5}) {
      for (int degrees = 0; degrees < 360; degrees += 7) {
        const double radians = degrees * 3.14159265358979 / 180;
        const int dx = static_cast<int>(std::lround(std::cos(radians) * 20));
        const int dy = static_cast<int>(std::lround(std::sin(radians) * 20));
        const int x0 = 6 + degrees % 11, y0 = 9 + degrees % 13;
        SCOPED_TRACE(::testing::Message() << "ratio " << ratio << " pen " << pen << " from " << x0
                                          << "," << y0 << " by " << dx << "," << dy);
        const auto draw = [&](PixelBuffer& buffer, int width, int shift) {
          TCanvas canvas(buffer);
          canvas.Pen.Color = clBlack;
          canvas.Pen.Width = width;
          canvas.MoveTo(x0 + shift, y0 + shift);
          canvas.LineTo(x0 + dx + shift, y0 + dy + shift);
        };
        // The thin line drawn whole, in a buffer with a margin all round: the
        // squares of its pixels off the wide line's buffer may reach into it.
        PixelBuffer thin(kSize + 2 * kMargin, kSize + 2 * kMargin, 1.0, clWhite);
        draw(thin, 1, kMargin);
        PixelBuffer expected(kSize, kSize, ratio, clWhite);
        const int half = (pen - 1) / 2;
        const auto side = std::max<std::int64_t>(std::llround(pen * ratio), 1);
        for (int y = 0; y < thin.Height(); ++y) {
          for (int x = 0; x < thin.Width(); ++x) {
            if (thin.DevicePixel(x, y) != clBlack) continue;
            const std::int64_t left = expected.DeviceEdge(x - kMargin - half);
            const std::int64_t top = expected.DeviceEdge(y - kMargin - half);
            const auto clip = [](std::int64_t value, int limit) {
              return static_cast<int>(std::clamp<std::int64_t>(value, 0, limit));
            };
            expected.FillDevice(clip(left, expected.DeviceWidth()),
                                clip(top, expected.DeviceHeight()),
                                clip(left + side, expected.DeviceWidth()),
                                clip(top + side, expected.DeviceHeight()), expected.Pack(clBlack));
          }
        }
        PixelBuffer wide(kSize, kSize, ratio, clWhite);
        draw(wide, pen, 0);
        ASSERT_EQ(DevicePicture(wide), DevicePicture(expected));
      }
    }
  }
}

// A shape cut off by the buffer's top or bottom edge sets the same pixels
// as the part of it a taller buffer shows, at every ratio.
TEST(CoverageProperties, ShapesCutByTheEdgeAreCroppedNotChanged) {
  constexpr int kWidth = 24, kHeight = 12, kMargin = 8;
  for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
    for (const int top : {-7, -3, 2, 5}) {
      for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(::testing::Message()
                     << "ratio " << ratio << " top " << top << " kind " << kind);
        const auto draw = [&](PixelBuffer& buffer, int shift) {
          TCanvas canvas(buffer);
          canvas.Pen.Color = clBlack;
          canvas.Pen.Width = 2;
          canvas.Brush.Color = clRed;
          const int y = top + shift;
          if (kind == 0) canvas.Ellipse(2, y, 21, y + 15);
          if (kind == 1) canvas.RoundRect(3, y, 22, y + 14, 9, 7);
          if (kind == 2) canvas.Rectangle(1, y, 20, y + 13);
          if (kind == 3) {
            canvas.MoveTo(2, y);
            canvas.LineTo(21, y + 15);
          }
        };
        PixelBuffer cut(kWidth, kHeight, ratio, clWhite);
        draw(cut, 0);
        PixelBuffer whole(kWidth, kHeight + 2 * kMargin, ratio, clWhite);
        draw(whole, kMargin);
        // The margin is a whole number of device rows at each of these ratios.
        const int skipped = static_cast<int>(kMargin * ratio);
        std::string shown;
        for (int y = 0; y < cut.DeviceHeight(); ++y) {
          for (int x = 0; x < cut.DeviceWidth(); ++x) {
            const TColor pixel = whole.DevicePixel(x, y + skipped);
            shown += pixel == clWhite ? '.' : pixel == clBlack ? '#' : pixel == clRed ? 'o' : '?';
          }
          shown += '\n';
        }
        ASSERT_EQ(DevicePicture(cut), shown);
      }
    }
  }
}

// A canvas keeps the rows of the corners it has drawn: a shape drawn after
// shapes of many other sizes and pens, more than it keeps, covers the same
// pixels as on a fresh canvas.
TEST(CoverageProperties, ShapesAreAlikeWhateverWasDrawnBefore) {
  const auto draw = [](TCanvas& canvas, int i) {
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    canvas.Pen.Width = 1;
    canvas.FillRect(0, 0, 40, 40);
    canvas.RoundRect(2, 3, 38, 36, 4 + i, 3 + i);
    canvas.Pen.Width = 1 + i % 7;
    canvas.Ellipse(1, 1, 33, 27);
  };
  PixelBuffer used(40, 40, 1.5, clWhite);
  TCanvas canvas(used);
  for (int i = 0; i < 64; ++i) {
    draw(canvas, i);
    PixelBuffer fresh(40, 40, 1.5, clWhite);
    TCanvas freshCanvas(fresh);
    draw(freshCanvas, i);
    ASSERT_EQ(DevicePicture(used), DevicePicture(fresh)) << "after " << i << " shapes";
  }
}

// A shape asks for its outer corners and then its inner ones: the first stay
// valid while the second are made, however full the cache is and wherever the
// first were kept.
TEST(CornerCacheTest, IndentsStayValidWhileTheNextCornerIsMade) {
  CornerCache cache;
  for (int i = 0; i < 40; ++i) {
    const std::span<const CornerIndent> kept = cache.Indents(40, 40);
    const std::vector<CornerIndent> copy(kept.begin(), kept.end());
    cache.Indents(31 + i, 10);
    ASSERT_EQ(std::vector<CornerIndent>(kept.begin(), kept.end()), copy) << "after " << i;
  }
}

// Neighbouring rectangles share their edge at every ratio: filled one
// logical column or row at a time, they paint every device pixel of the
// buffer exactly once, the whole buffer included.
TEST(CoverageProperties, NeighbouringRectanglesNeitherOverlapNorLeaveGaps) {
  for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.5}) {
    PixelBuffer buffer(7, 5, ratio, clWhite);
    std::vector<int> painted(static_cast<std::size_t>(buffer.DeviceWidth()), 0);
    for (int x = 0; x < 7; ++x) {
      const TRect device = buffer.DeviceRect({x, 0, x + 1, 5});
      EXPECT_GE(device.Width(), 1) << "ratio " << ratio << " column " << x;
      for (int column = device.Left; column < device.Right; ++column)
        ++painted[static_cast<std::size_t>(column)];
    }
    EXPECT_EQ(painted, std::vector<int>(painted.size(), 1)) << "ratio " << ratio;
    EXPECT_EQ(buffer.DeviceRect({0, 0, 7, 5}),
              (TRect{0, 0, buffer.DeviceWidth(), buffer.DeviceHeight()}));
  }
}

// A wide pen at a whole ratio is as many device pixels wide as the ratio
// times its width, on every side, for the straight parts of every shape.
TEST(CoverageProperties, PenWidthScalesWithWholeRatios) {
  for (const double ratio : {1.0, 2.0, 3.0}) {
    for (const int pen : {1, 2, 3}) {
      PixelBuffer buffer(30, 20, ratio, clWhite);
      TCanvas canvas(buffer);
      canvas.Pen.Color = clBlack;
      canvas.Pen.Width = pen;
      canvas.Brush.Color = clRed;
      canvas.Rectangle(2, 3, 27, 18);
      const int y = static_cast<int>(10 * ratio);
      int black = 0;
      for (int x = 0; x < buffer.DeviceWidth(); ++x)
        black += buffer.DevicePixel(x, y) == clBlack;
      EXPECT_EQ(black, static_cast<int>(2 * pen * ratio)) << "ratio " << ratio << " pen " << pen;
    }
  }
}

// A window system gives an area of w logical pixels round(w * ratio) device
// pixels, a half up; the buffer has as many, and a shape that reaches the
// buffer's right or bottom edge covers them to the last, also where a scaled
// edge falls on a device pixel's centre. Every width and height up to 8
// covers each remainder of the ratios screens use.
TEST(CoverageProperties, ShapesToTheFarEdgesCoverEveryDevicePixel) {
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    for (int width = 1; width <= 8; ++width) {
      for (int height = 1; height <= 8; ++height) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << width << " x " << height);
        PixelBuffer buffer(width, height, ratio, clWhite);
        ASSERT_EQ(buffer.DeviceWidth(), std::lround(width * ratio));
        ASSERT_EQ(buffer.DeviceHeight(), std::lround(height * ratio));
        TCanvas canvas(buffer);
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = clRed;
        canvas.Rectangle(0, 0, width, height);
        const std::string picture = DevicePicture(buffer);
        EXPECT_EQ(picture.find('.'), std::string::npos) << picture;
        const int right = buffer.DeviceWidth() - 1, bottom = buffer.DeviceHeight() - 1;
        EXPECT_EQ(buffer.DevicePixel(right, bottom / 2), clBlack) << picture;
        EXPECT_EQ(buffer.DevicePixel(right / 2, bottom), clBlack) << picture;
        canvas.Brush.Color = clRed;
        canvas.FillRect(0, 0, width, height);
        EXPECT_EQ(DevicePicture(buffer).find_first_not_of("o\n"), std::string::npos);
      }
    }
  }
}

}  // namespace
