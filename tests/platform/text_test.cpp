#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/canvas.h"
#include "core/face_selection.h"
#include "core/glyph_source.h"
#include "core/pixel_buffer.h"
#include "core/text_encoding.h"
#include "testing/forms/testing.h"
#include "testing/gtest/canvas_pixels.h"

namespace {

class CellHeightTest : public ::testing::TestWithParam<const char*> {};

// A positive height asks for the cell: ascent plus descent, internal leading
// included.
TEST_P(CellHeightTest, PositiveHeightIsTheCellHeight) {
  TCanvas canvas(10, 10);
  for (const int height : {30, 13, 64}) {
    canvas.Font = TFont{GetParam(), height, clBlack};
    EXPECT_EQ(canvas.TextHeight("Ag"), height);
    EXPECT_EQ(canvas.TextHeight("\xA9"), height);
  }
}

// A negative height asks for the characters alone, so the cell comes out
// taller than the number asked for, and its glyphs larger than those of a
// cell of that height.
TEST_P(CellHeightTest, NegativeHeightIsTheCharacterHeight) {
  TCanvas canvas(10, 10);
  canvas.Font = TFont{GetParam(), 30, clBlack};
  const int cellWidth = canvas.TextWidth("MMMM");
  canvas.Font = TFont{GetParam(), -30, clBlack};
  EXPECT_GT(canvas.TextHeight("Ag"), 30);
  EXPECT_LT(canvas.TextHeight("Ag"), 45);
  EXPECT_GT(canvas.TextWidth("MMMM"), cellWidth);
}

INSTANTIATE_TEST_SUITE_P(Fonts, CellHeightTest,
                         ::testing::Values("Arial", "Times New Roman", "Symbol"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

struct SymbolGlyph {
  unsigned char byte;
  char16_t unicode;
};

// The glyphs of the Symbol face that the blocks show.
constexpr SymbolGlyph kSymbolGlyphs[] = {
    {0x61, u'\u03B1'},  // alpha
    {0x67, u'\u03B3'},  // gamma
    {0x53, u'\u03A3'},  // capital sigma
    {0x50, u'\u03A0'},  // capital pi
    {0xCE, u'\u2208'},  // element of
    {0xCB, u'\u2284'},  // not a subset of
    {0xA5, u'\u221E'},  // infinity
    {0x3D, u'\u003D'},  // equals
};

constexpr int kGlyphX = 4;
constexpr int kGlyphY = 3;

TCanvas& SymbolCanvas(TCanvas& canvas) {
  canvas.Font = TFont{"Symbol", 30, clBlack};
  canvas.Brush.Color = clWhite;
  return canvas;
}

// Each Symbol byte draws the glyph its encoding assigns, just as that Unicode
// character drawn directly in the same face, and no two of them look alike.
TEST(SymbolFace, EachByteDrawsItsOwnGlyph) {
  std::map<std::vector<TColor>, unsigned> seen;
  for (const SymbolGlyph& glyph : kSymbolGlyphs) {
    SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << int{glyph.byte});
    TCanvas drawn(48, 40);
    SymbolCanvas(drawn).TextOut(kGlyphX, kGlyphY, std::string(1, static_cast<char>(glyph.byte)));
    TCanvas direct(48, 40);
    testing_support::DrawUnicodeGlyphs(SymbolCanvas(direct), kGlyphX, kGlyphY,
                                       std::u16string(1, glyph.unicode));

    const std::vector<TColor> pixels = Pixels(drawn);
    EXPECT_EQ(pixels, Pixels(direct));
    EXPECT_NE(pixels, Pixels(TCanvas(48, 40))) << "nothing drawn";
    const auto [other, fresh] = seen.emplace(pixels, glyph.byte);
    EXPECT_TRUE(fresh) << "looks like byte 0x" << std::hex << other->second;
  }
}

// A glyph of the largest face at a large device pixel ratio would need a
// mask of hundreds of millions of device pixels; the window system's glyph
// source gives it without ink instead, and text of any height draws.
TEST(LargeText, GlyphsBeyondAnyScreenComeWithoutInk) {
  GlyphSource& glyphs = *PlatformGlyphSource();
  for (const double ratio : {4.0, 16.0}) {
    const GlyphImage glyph = glyphs.Glyph("Arial", kLargestFontHeight, ratio, U'W');
    EXPECT_LE(static_cast<long long>(glyph.Width) * glyph.Height, kMostGlyphPixels) << ratio;
    EXPECT_EQ(glyph.Coverage.size(), static_cast<std::size_t>(glyph.Width) * glyph.Height);
    EXPECT_GT(glyph.Advance, kLargestFontHeight / 2) << ratio;
  }
  EXPECT_FALSE(glyphs.Glyph("Arial", 13, 16.0, U'W').Coverage.empty());

  PixelBuffer buffer(40, 30, 16.0, clWhite);
  TCanvas canvas(buffer);
  for (const int height : {INT_MIN, -kLargestFontHeight, kLargestFontHeight, INT_MAX}) {
    canvas.Font.Height = height;
    canvas.TextOut(0, 0, "W");
  }
  EXPECT_EQ(buffer.DevicePixel(0, 0), ColorToRGB(canvas.Brush.Color));
}

// The Symbol face reads bytes differently from ordinary faces.
TEST(SymbolFace, DecodesDifferentlyFromOrdinaryFaces) {
  const auto decode = [](std::string_view bytes, std::string_view face) {
    std::u16string text;
    for (const char byte : bytes)
      text += DecoderFor(face)(static_cast<unsigned char>(byte));
    return text;
  };
  EXPECT_EQ(decode("a\xA9=", "Symbol"), u"\u03B1\u2665=");
  EXPECT_EQ(decode("a\xA9=", "SYMBOL"), u"\u03B1\u2665=");
  EXPECT_EQ(decode("a\xA9=", "Arial"), u"a\u00A9=");
  EXPECT_EQ(decode("a\xA9=", "Times New Roman"), u"a\u00A9=");
}

struct CodePage {
  const char* file;
  char16_t (*decode)(unsigned char);
};

class CodePageTest : public ::testing::TestWithParam<CodePage> {};

// Every byte decodes as the code page table says; a byte absent from the table
// shows the replacement character. The tables are the tests' own data, beside
// this file; a missing one is a failure, not a reason to check nothing.
TEST_P(CodePageTest, DecodesEveryByteAsTheTableSays) {
  const std::filesystem::path path = std::filesystem::path(QUORVANT_CODE_PAGES) / GetParam().file;
  std::ifstream in(path);
  ASSERT_TRUE(in.is_open()) << "the code page table " << path << " is missing";
  std::map<int, int> table;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    int byte = 0, code = 0;
    fields >> std::hex >> byte >> code;
    table[byte] = code;
  }
  ASSERT_GT(table.size(), 150u);
  for (int byte = 0; byte < 256; ++byte) {
    const auto found = table.find(byte);
    const int expected = found != table.end() ? found->second : 0xFFFD;
    EXPECT_EQ(GetParam().decode(static_cast<unsigned char>(byte)), expected)
        << "byte 0x" << std::hex << byte;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, CodePageTest,
                         ::testing::Values(CodePage{"windows-1252.tsv", Windows1252ToUnicode},
                                           CodePage{"adobe-symbol.tsv", AdobeSymbolToUnicode}));

struct CellCase {
  const char* font;
  const char* text;
};

class OpaqueCellTest : public ::testing::TestWithParam<CellCase> {};

// TextOut paints its whole cell, TextWidth by TextHeight from (x, y), in the
// brush colour behind the glyphs, and nothing beyond it; with a clear brush
// only the glyphs are drawn.
TEST_P(OpaqueCellTest, PaintsTheWholeCellInTheBrushColour) {
  for (const TBrushStyle style : {bsSolid, bsClear}) {
    SCOPED_TRACE(style == bsSolid ? "solid brush" : "clear brush");
    TCanvas canvas(120, 70);
    canvas.Brush.Color = clRed;
    canvas.FillRect(0, 0, 120, 70);
    canvas.Brush.Color = clBlue;
    canvas.Brush.Style = style;
    canvas.Font = TFont{GetParam().font, 30, clWhite};
    const int x = 11, y = 17;
    const int width = canvas.TextWidth(GetParam().text);
    const int height = canvas.TextHeight(GetParam().text);
    canvas.TextOut(x, y, GetParam().text);

    int brushPixels = 0, inkPixels = 0, backgroundInCell = 0;
    for (int py = 0; py < 70; ++py) {
      for (int px = 0; px < 120; ++px) {
        const TColor pixel = canvas.Pixel(px, py);
        if (px < x || px >= x + width || py < y || py >= y + height) {
          EXPECT_EQ(pixel, clRed) << "outside the cell at " << px << ", " << py;
          continue;
        }
        brushPixels += pixel == clBlue;
        inkPixels += pixel == clWhite;
        backgroundInCell += pixel == clRed;
      }
    }
    EXPECT_GT(inkPixels, 0);
    if (style == bsSolid) {
      EXPECT_EQ(backgroundInCell, 0);
      EXPECT_GT(brushPixels, 0);
    } else {
      EXPECT_EQ(brushPixels, 0);
      EXPECT_GT(backgroundInCell, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, OpaqueCellTest,
                         ::testing::Values(CellCase{"Arial", "Hx7"},
                                           CellCase{"Times New Roman", "\xA9"},
                                           CellCase{"Symbol", "\x61\xA5"}));

}  // namespace
