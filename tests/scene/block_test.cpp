#include "scene/block.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "canvas_recording.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr int kSize = 36;

// A text of one or two printable characters that measures `width` pixels in
// `font`. It is found by measuring, so that the expectations below follow from
// the canvas's own TextWidth and not from the metrics of one typeface.
std::string TextOfWidth(TCanvas& canvas, const TFont& font, int width) {
  canvas.Font = font;
  for (char first = ' '; first <= '~'; ++first) {
    if (canvas.TextWidth(std::string(1, first)) == width) return std::string(1, first);
  }
  for (char first = '!'; first <= '~'; ++first) {
    for (char second = '!'; second <= '~'; ++second) {
      const std::string text{first, second};
      if (canvas.TextWidth(text) == width) return text;
    }
  }
  return {};
}

TEST(BlockDraw, CentresTheMeasuredTextCellTruncatingTowardZero) {
  struct Case {
    int textWidth;
    int textLeft;  // with the block's Left at 200
  };
  // (36 - 15 - 1) div 2 = 10; a text wider than the block: (36 - 40 - 1) div 2
  // is -2, not -3.
  const Case cases[] = {{15, 210}, {40, 198}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textWidth);
    TCanvas canvas(400, 200);
    TBlock block(1, kSize, kSize, clWhite, clBlack, "Arial", "");
    block.Text = TextOfWidth(canvas, block.Font, c.textWidth);
    ASSERT_FALSE(block.Text.empty()) << "no text measures " << c.textWidth << " pixels";
    // A 36-pixel block selects its font by a 30-pixel cell.
    ASSERT_EQ(canvas.TextHeight(block.Text), 30);
    canvas.Font = TFont{};
    block.Left = 200;
    block.Top = 64;
    block.Visible = true;

    const auto calls = Recorded(canvas, [&] { block.Draw(canvas); });

    const TFont blockFont{"Arial", 30, clBlack};
    EXPECT_THAT(
        Lines(calls),
        ElementsAreArray(Lines({
            Call(CanvasOp::Rectangle, {200, 64, 236, 100}, clBlack, 1, clWhite),
            Call(CanvasOp::TextHeight, {}, clBlack, 1, clWhite, blockFont, block.Text),
            Call(CanvasOp::TextWidth, {}, clBlack, 1, clWhite, blockFont, block.Text),
            Call(CanvasOp::TextOut, {c.textLeft, 66}, clBlack, 1, clWhite, blockFont, block.Text),
        })));
  }
}

TEST(BlockDraw, InvisibleBlockTouchesNothing) {
  TCanvas canvas(400, 200);
  canvas.Pen.Color = clTeal;
  canvas.Pen.Width = 3;
  canvas.Brush.Color = clNavy;
  canvas.Font = TFont{"Times New Roman", 12, clRed};
  TBlock block(0, kSize, kSize, clWhite, clBlack, "Arial", "N");
  block.Left = 200;
  block.Top = 64;

  const auto calls = Recorded(canvas, [&] { block.Draw(canvas); });

  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(canvas.Pen.Color, clTeal);
  EXPECT_EQ(canvas.Pen.Width, 3);
  EXPECT_EQ(canvas.Brush.Color, clNavy);
  EXPECT_EQ(canvas.Font, (TFont{"Times New Roman", 12, clRed}));
  EXPECT_EQ(canvas.Pixel(210, 80), clWhite);
}

}  // namespace
