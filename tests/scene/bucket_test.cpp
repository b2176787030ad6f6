/*
 * Checks what a bucket paints by recording its canvas calls and reading pixels back. One test
 * follows an empty bucket call by call; the other adds two blocks and compares the order of the
 * calls and the rectangles drawn. Both use a bare canvas, without a window.
 */
#include "scene/bucket.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "canvas_recording.h"

namespace {

using ::testing::ElementsAreArray;

TEST(BucketDraw, EmptyBucketIsARectangleOpenAtTheTop) {
  TCanvas canvas(800, 600);
  const TBucket bucket(700, 120, 47, 400, clRed);
  EXPECT_EQ(bucket.Floor, 519);

  const auto calls = Recorded(canvas, [&] { bucket.Draw(canvas); });

  // Right and bottom are exclusive: 700 + 47 = 747 makes 746 the last column, and 120 + 400 = 520
  // makes 519 the last row, which is Floor. The line then repaints the top edge in the fill colour
  // from 701 up to, but not including, 746, so both walls keep their black top pixel.
  EXPECT_THAT(Lines(calls), ElementsAreArray(Lines({
                                Call(CanvasOp::Rectangle, {700, 120, 747, 520}, clBlack, 1, clRed),
                                Call(CanvasOp::MoveTo, {701, 120}, clRed, 1, clRed),
                                Call(CanvasOp::LineTo, {746, 120}, clRed, 1, clRed),
                            })));
  for (int x = 701; x <= 745; ++x)
    EXPECT_EQ(canvas.Pixel(x, 120), clRed) << "x " << x;
  EXPECT_EQ(canvas.Pixel(700, 120), clBlack);
  EXPECT_EQ(canvas.Pixel(746, 120), clBlack);
  // Black walls and bottom around the coloured inside.
  EXPECT_EQ(canvas.Pixel(700, 300), clBlack);
  EXPECT_EQ(canvas.Pixel(746, 300), clBlack);
  EXPECT_EQ(canvas.Pixel(720, 519), clBlack);
  EXPECT_EQ(canvas.Pixel(720, 300), clRed);
}

TEST(BucketDraw, DrawsItsBlocksOverItsFillInArrivalOrder) {
  TCanvas canvas(800, 600);
  TBucket bucket(700, 120, 47, 400, clBlue);
  TBlock lower(2, 36, 36, clWhite, clBlack, "Arial", "s");
  TBlock upper(2, 36, 36, clWhite, clBlack, "Symbol", "a");
  // An invisible block draws nothing, so Visible must be set. The first block's 36 rows from 484
  // end on row 519, the Floor.
  for (auto [block, top] : {std::pair{&lower, 484}, std::pair{&upper, 300}}) {
    block->Left = 705;
    block->Top = top;
    block->Visible = true;
    bucket.Blocks.Add(block);
  }

  const auto calls = Recorded(canvas, [&] { bucket.Draw(canvas); });

  std::vector<CanvasOp> ops;
  std::vector<std::vector<int>> rectangles;
  for (const CanvasCall& call : calls) {
    ops.push_back(call.Op);
    if (call.Op == CanvasOp::Rectangle) rectangles.push_back(call.Args);
  }
  using enum CanvasOp;
  EXPECT_THAT(ops, ElementsAreArray({Rectangle, MoveTo, LineTo,                  // the bucket
                                     Rectangle, TextHeight, TextWidth, TextOut,  // "s"
                                     Rectangle, TextHeight, TextWidth, TextOut}));
  EXPECT_THAT(rectangles, ElementsAreArray<std::vector<int>>(
                              {{700, 120, 747, 520}, {705, 484, 741, 520}, {705, 300, 741, 336}}));
  EXPECT_EQ(calls.back().Text, "a");
}

}  // namespace
