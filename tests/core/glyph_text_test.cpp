// Text as the drawing core draws it: the face size it picks for a cell
// height, the cell, the blend of each glyph's coverage, the cache, the Symbol
// bytes. Glyphs come from a made-up source, so no window system is needed.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <tuple>

#include "core/canvas.h"
#include "core/exception.h"
#include "testing/core/fake_glyph_source.h"

namespace {

class CoreText : public ::testing::Test {
 protected:
  TCanvas& CanvasAt(double ratio) {
    buffer = std::make_unique<PixelBuffer>(60, 40, ratio, clWhite);
    canvas = std::make_unique<TCanvas>(*buffer, &glyphs);
    canvas->Brush.Color = clBlue;
    canvas->Font = TFont{"Arial", 30, clWhite};
    return *canvas;
  }

  FakeGlyphSource glyphs;
  std::unique_ptr<PixelBuffer> buffer;
  std::unique_ptr<TCanvas> canvas;
};

// A positive height is the cell: the largest size whose ascent and descent
// fit, the rest above as leading. A negative one is the characters' size.
TEST_F(CoreText, PicksTheFaceSizeForACellOrCharacterHeight) {
  // The fake face of size s is s + s / 4 rows: 30 rows hold size 24, 34 rows
  // size 27 with a row of leading.
  EXPECT_EQ(SelectFace(glyphs, "Arial", 30).PixelSize, 24);
  EXPECT_EQ(SelectFace(glyphs, "Arial", 30).CellHeight, 30);
  EXPECT_EQ(SelectFace(glyphs, "Arial", 30).Baseline, 24);
  EXPECT_EQ(SelectFace(glyphs, "Arial", 34).PixelSize, 27);
  EXPECT_EQ(SelectFace(glyphs, "Arial", 34).Baseline, 1 + 27);
  EXPECT_EQ(SelectFace(glyphs, "Arial", -40).PixelSize, 40);
  EXPECT_EQ(SelectFace(glyphs, "Arial", -40).CellHeight, 50);
  EXPECT_EQ(SelectFace(glyphs, "Arial", 0).PixelSize, 13);
  EXPECT_EQ(SelectFace(glyphs, "Arial", INT_MAX).PixelSize, 1639);
  EXPECT_EQ(SelectFace(glyphs, "Arial", INT_MIN).PixelSize, kLargestFontHeight);
  EXPECT_EQ(SelectFace(glyphs, "Arial", 1).PixelSize, 1);
}

// Controls size their text as the canvas does, whatever the height asked
// for, the extremes of int included.
TEST_F(CoreText, ControlTextIsSizedAsTheCanvasSizesIt) {
  for (const int height : {INT_MIN, -kLargestFontHeight - 1, -40, -1, 0, 1, 30, 5000, INT_MAX}) {
    TFont font;
    font.Name = "MS Sans Serif";
    font.Height = height;
    const int pixels = ControlPixelSize(glyphs, font);
    EXPECT_EQ(pixels, SelectFace(glyphs, font.Name, height).PixelSize) << height;
    EXPECT_GE(pixels, 1) << height;
    EXPECT_LE(pixels, kLargestFontHeight) << height;
  }
}

// The cell in the brush, each glyph's coverage laid over it in the font's
// colour: full coverage gives the font's colour, half coverage the mean.
TEST_F(CoreText, PaintsTheCellAndBlendsTheGlyphs) {
  TCanvas& c = CanvasAt(1.0);
  EXPECT_EQ(c.TextWidth("ab"), 24);
  EXPECT_EQ(c.TextHeight("ab"), 30);
  c.TextOut(3, 4, "ab");
  const int baseline = 4 + 24;
  const TColor half = RGB(0x80, 0x80, 0xFF);
  EXPECT_EQ(c.Pixel(3, 4), clBlue);              // the cell above the ink
  EXPECT_EQ(c.Pixel(26, 33), clBlue);            // its bottom-right pixel
  EXPECT_EQ(c.Pixel(27, 33), clWhite);           // the paper beyond it
  EXPECT_EQ(c.Pixel(4, baseline - 1), clWhite);  // full coverage
  EXPECT_EQ(c.Pixel(3, baseline - 1), half);     // half coverage over blue
  EXPECT_EQ(c.Pixel(15, baseline - 1), half);    // the second glyph's edge
  EXPECT_EQ(c.Pixel(4, baseline), clBlue);       // nothing below the baseline
  EXPECT_EQ(buffer->Touched(), (std::vector<TRect>{{3, 4, 27, 34}}));
}

// Text measures alike at every ratio and its glyphs land on the device
// pixels of their logical places.
TEST_F(CoreText, MeasuresAlikeAtEveryRatio) {
  for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
    TCanvas& c = CanvasAt(ratio);
    EXPECT_EQ(c.TextWidth("abc"), 36) << ratio;
    EXPECT_EQ(c.TextHeight("abc"), 30) << ratio;
  }
  TCanvas& c = CanvasAt(2.0);
  c.TextOut(3, 4, "a");
  // The pen at device column 6, the baseline on device row 56.
  EXPECT_EQ(buffer->DevicePixel(6, 55), RGB(0x80, 0x80, 0xFF));
  EXPECT_EQ(buffer->DevicePixel(7, 55), clWhite);
  EXPECT_EQ(buffer->DevicePixel(7, 32), clWhite);
  EXPECT_EQ(buffer->DevicePixel(7, 31), clBlue);
  EXPECT_EQ(buffer->DevicePixel(7, 56), clBlue);
}

// Each glyph is asked for once per face, size, ratio and byte, however often
// it is drawn or measured.
TEST_F(CoreText, AsksForEachGlyphOnce) {
  TCanvas& c = CanvasAt(1.0);
  for (int i = 0; i < 5; ++i) {
    c.TextOut(0, 0, "aab");
    c.TextWidth("ba");
  }
  c.Font = TFont{"Arial", 20, clWhite};
  c.TextOut(0, 0, "a");
  c.Font = TFont{"Arial", 30, clWhite};
  c.TextOut(0, 0, "a");
  EXPECT_EQ(glyphs.asked, (std::map<std::tuple<std::string, int, double, char32_t>, int>{
                              {{"Arial", 24, 1.0, U'a'}, 1},
                              {{"Arial", 24, 1.0, U'b'}, 1},
                              {{"Arial", 16, 1.0, U'a'}, 1}}));
}

// Bytes are Windows-1252, or Adobe Symbol in the face "Symbol": the source is
// asked for the code point the byte stands for.
TEST_F(CoreText, AsksForTheCodePointsTheBytesDecodeTo) {
  TCanvas& c = CanvasAt(1.0);
  c.TextOut(0, 0, "a\x80\xA9");
  c.Font = TFont{"Symbol", 30, clWhite};
  c.TextOut(0, 0, "a\xA5");
  for (const char32_t codePoint : {U'a', U'\u20AC', U'\u00A9'})
    EXPECT_EQ((glyphs.asked[{"Arial", 24, 1.0, codePoint}]), 1);
  for (const char32_t codePoint : {U'\u03B1', U'\u221E'})
    EXPECT_EQ((glyphs.asked[{"Symbol", 24, 1.0, codePoint}]), 1);
}

// Text given as code points (a control's UTF-8 caption, in any script) asks
// the source for those very code points, once each, and is measured and
// drawn as text of bytes is.
TEST_F(CoreText, DrawsTextGivenAsCodePoints) {
  TCanvas& c = CanvasAt(1.0);
  EXPECT_EQ(c.TextWidth(U"\u041F\u0443"), 24);
  c.TextOut(3, 4, U"\u041F\u0443");
  c.TextOut(3, 4, U"\u041F");
  EXPECT_EQ(glyphs.asked,
            (std::map<std::tuple<std::string, int, double, char32_t>, int>{
                {{"Arial", 24, 1.0, U'\u041F'}, 1}, {{"Arial", 24, 1.0, U'\u0443'}, 1}}));
  const int baseline = 4 + 24;
  EXPECT_EQ(c.Pixel(4, baseline - 1), clWhite);
  EXPECT_EQ(c.Pixel(15, baseline - 1), RGB(0x80, 0x80, 0xFF));
  EXPECT_EQ(buffer->Touched(), (std::vector<TRect>{{3, 4, 27, 34}}));
}

// Text far off the buffer or in absurd sizes is safe and draws nothing.
TEST_F(CoreText, FarOffTextIsSafe) {
  TCanvas& c = CanvasAt(1.5);
  c.TextOut(INT_MAX, INT_MAX, "abc");
  c.TextOut(INT_MIN, INT_MIN, "abc");
  c.TextOut(INT_MAX - 5, 0, "abc");
  EXPECT_TRUE(buffer->Touched().empty());
  EXPECT_EQ(c.Pixel(0, 0), clWhite);
}

TEST(CoreTextWithoutGlyphs, RaisesAnErrorInsteadOfDrawing) {
  InstallPlatformGlyphSource(nullptr);
  TCanvas canvas(10, 10);
  EXPECT_THROW(canvas.TextOut(0, 0, "a"), Exception);
  EXPECT_THROW(canvas.TextWidth("a"), Exception);
}

}  // namespace
