#include "scene/belt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "canvas_recording.h"

namespace {

using ::testing::ElementsAreArray;

constexpr TColor kPaleBlue = 0xFFCC99;

using BeltDraw = ::testing::Test;

struct Line {
  int fromX, fromY, toX, toY;
};

// The belt of Left 134, Top 100, Length 508 and Thickness 54, call by call.
std::vector<CanvasCall> WorkedBeltCalls(const Line& left, const Line& right) {
  return {
      Call(CanvasOp::FillRect, {134, 46, 642, 154}, clBlack, 1, clBtnFace),
      Call(CanvasOp::Rectangle, {134, 46, 188, 126}, clBlack, 1, kPaleBlue),
      Call(CanvasOp::RoundRect, {134, 100, 642, 154, 54, 54}, clBlack, 1, clSilver),
      Call(CanvasOp::Ellipse, {137, 103, 185, 151}, clBlack, 1, kPaleBlue),
      Call(CanvasOp::Ellipse, {591, 103, 639, 151}, clBlack, 1, kPaleBlue),
      Call(CanvasOp::MoveTo, {left.fromX, left.fromY}, clTeal, 3, kPaleBlue),
      Call(CanvasOp::LineTo, {left.toX, left.toY}, clTeal, 3, kPaleBlue),
      Call(CanvasOp::MoveTo, {right.fromX, right.fromY}, clTeal, 3, kPaleBlue),
      Call(CanvasOp::LineTo, {right.toX, right.toY}, clTeal, 3, kPaleBlue),
  };
}

TEST_F(BeltDraw, DrawsBandHopperBodyRollersAndSpokes) {
  struct Case {
    int angle;
    Line left, right;
  };
  const Case cases[] = {
      // Left spoke at 0 degrees (22, 0); right at 123 degrees (-12, 18).
      {0, {183, 127, 139, 127}, {603, 145, 627, 109}},
      // Left at 45 degrees (16, 16); right at 168 degrees (-22, 5).
      {45, {177, 143, 145, 111}, {593, 132, 637, 122}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    TCanvas canvas(800, 300);
    TBelt belt(134, 100, 508, 54);
    EXPECT_EQ(belt.Angle, 0);
    belt.Angle = c.angle;

    const auto calls = Recorded(canvas, [&] { belt.Draw(canvas, clBtnFace); });

    EXPECT_THAT(Lines(calls), ElementsAreArray(Lines(WorkedBeltCalls(c.left, c.right))));
    // Only the pen width is put back.
    EXPECT_EQ(canvas.Pen.Width, 1);
    EXPECT_EQ(canvas.Pen.Color, clTeal);
    EXPECT_EQ(canvas.Brush.Color, kPaleBlue);
  }
}

TEST_F(BeltDraw, ClearsItsBandInTheColourItIsGiven) {
  TCanvas canvas(800, 300);
  const TBelt belt(134, 100, 508, 54);
  belt.Draw(canvas, clBtnFace);

  const auto calls = Recorded(canvas, [&] { belt.Draw(canvas, clSkyBlue); });

  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().Op, CanvasOp::FillRect);
  EXPECT_EQ(calls.front().BrushColor, clSkyBlue);
}

// The spokes' MoveTo and LineTo points: left spoke first, then right.
std::array<Line, 2> SpokesOf(const TBelt& belt) {
  TCanvas canvas(800, 300);
  std::vector<std::vector<int>> points;
  for (const CanvasCall& call : Recorded(canvas, [&] { belt.Draw(canvas, clBtnFace); })) {
    if (call.Op == CanvasOp::MoveTo || call.Op == CanvasOp::LineTo) points.push_back(call.Args);
  }
  if (points.size() != 4) {
    ADD_FAILURE() << points.size() << " spoke points";
    return {};
  }
  return {Line{points[0][0], points[0][1], points[1][0], points[1][1]},
          Line{points[2][0], points[2][1], points[3][0], points[3][1]}};
}

TEST_F(BeltDraw, SpokeEndsRoundHalvesToEvenWithThePiFactor3_14) {
  enum Spoke { kLeft, kRight };
  struct Case {
    int thickness;
    int angle;
    Spoke spoke;
    Line expected;
  };
  // Belt Left 134, Top 100, Length 508; centres (134 + h, 100 + h) and
  // (642 - h, 100 + h) with h = Thickness div 2.
  const Case cases[] = {
      // dx = Round(22.5) = 22, not 23.
      {55, 0, kLeft, {183, 127, 139, 127}},
      // dx = Round(21.5) = 22.
      {53, 0, kLeft, {182, 126, 138, 126}},
      // 237 + 123 = 360 degrees is 6.28 radians, not a full turn:
      // dx = Round(1.4999924) = 1, dy = 0 ...
      {13, 237, kRight, {637, 106, 635, 106}},
      // ... while 0 degrees gives dx = Round(1.5) = 2.
      {13, 0, kLeft, {142, 106, 138, 106}},
      // A spoke of zero length at the roller's centre, at any angle.
      {10, 0, kLeft, {139, 105, 139, 105}},
      {10, 0, kRight, {637, 105, 637, 105}},
      {10, 237, kLeft, {139, 105, 139, 105}},
      {10, 237, kRight, {637, 105, 637, 105}},
      // A negative factor swaps the end points.
      {8, 0, kLeft, {137, 104, 139, 104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Thickness " << c.thickness << " Angle " << c.angle
                                      << (c.spoke == kLeft ? " left" : " right"));
    TBelt belt(134, 100, 508, c.thickness);
    belt.Angle = c.angle;
    const Line actual = SpokesOf(belt)[c.spoke];
    EXPECT_EQ((std::array{actual.fromX, actual.fromY, actual.toX, actual.toY}),
              (std::array{c.expected.fromX, c.expected.fromY, c.expected.toX, c.expected.toY}));
  }
}

}  // namespace
