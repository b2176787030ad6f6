/*
 * Checks what a canvas writes down while recording: one entry per drawing or measuring call, in
 * order, with its arguments and the pen, brush and font of that moment. Setting a pen, brush or
 * font makes no entry of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/canvas.h"

// Failures show a call as the canvas's own description of it.
void PrintTo(const CanvasCall& call, std::ostream* out) {
  *out << ToString(call);
}

namespace {

TEST(CanvasRecording, CapturesEachCallWithThePenBrushAndFontInForce) {
  TCanvas canvas(40, 40);
  const TFont arial{"Arial", 30, clRed};
  const TFont symbol{"Symbol", 30, clBlack};
  canvas.Pen.Color = clNavy;
  canvas.Pen.Width = 3;
  canvas.Brush.Color = clLime;
  canvas.Font = arial;
  std::vector<CanvasCall> calls;

  canvas.StartRecording(&calls);
  canvas.Rectangle(1, 2, 3, 4);
  canvas.Brush.Style = bsClear;
  canvas.Ellipse(-5, 6, 7, 8);
  // Also turns the brush solid again, which is why the RoundRect entry expects bsSolid after the
  // clear Ellipse.
  canvas.Brush.Color = clSilver;
  canvas.RoundRect(1, 2, 300, 4, 5, 6);
  canvas.Pen.Width = 1;
  canvas.Pen.Color = clTeal;
  canvas.MoveTo(5, 6);
  canvas.LineTo(7, 8);
  // The corners are recorded as passed, 9, 9, 2, 2, not put in order first.
  canvas.FillRect(9, 9, 2, 2);
  canvas.Font = symbol;
  const int height = canvas.TextHeight("a");
  const int width = canvas.TextWidth("a");
  canvas.TextOut(9, 10, "a");
  canvas.StopRecording();
  // Comes after recording has stopped, so it must not show up as a tenth entry.
  canvas.FillRect(0, 0, 1, 1);

  EXPECT_EQ(height, 30);
  EXPECT_GT(width, 0);
  const std::vector<CanvasCall> expected = {
      {CanvasOp::Rectangle, {1, 2, 3, 4}, "", clNavy, 3, clLime, bsSolid, arial},
      {CanvasOp::Ellipse, {-5, 6, 7, 8}, "", clNavy, 3, clLime, bsClear, arial},
      {CanvasOp::RoundRect, {1, 2, 300, 4, 5, 6}, "", clNavy, 3, clSilver, bsSolid, arial},
      {CanvasOp::MoveTo, {5, 6}, "", clTeal, 1, clSilver, bsSolid, arial},
      {CanvasOp::LineTo, {7, 8}, "", clTeal, 1, clSilver, bsSolid, arial},
      {CanvasOp::FillRect, {9, 9, 2, 2}, "", clTeal, 1, clSilver, bsSolid, arial},
      {CanvasOp::TextHeight, {}, "a", clTeal, 1, clSilver, bsSolid, symbol},
      {CanvasOp::TextWidth, {}, "a", clTeal, 1, clSilver, bsSolid, symbol},
      {CanvasOp::TextOut, {9, 10}, "a", clTeal, 1, clSilver, bsSolid, symbol},
  };
  EXPECT_THAT(calls, ::testing::ElementsAreArray(expected));
}

}  // namespace
