#include "scene/belt.h"

#include <cmath>

#include "scene/round.h"

namespace {

constexpr TColor kPaleBlue = 0xFFCC99;

}  // namespace

TBelt::TBelt(int Left, int Top, int Length, int Thickness)
    : Left(Left), Top(Top), Length(Length), Thickness(Thickness) {}

void TBelt::Draw(TCanvas& Canvas, TColor Background) const {
  const int h = Thickness / 2;
  // Clear the band in which the blocks ride and the body lies.
  Canvas.Brush.Color = Background;
  Canvas.FillRect(Left, Top - Thickness, Left + Length, Top + Thickness);
  for (const TBlock* block : Blocks)
    block->Draw(Canvas);
  // The hopper, over the blocks that have not yet left it.
  Canvas.Pen.Color = clBlack;
  Canvas.Brush.Color = kPaleBlue;
  Canvas.Rectangle(Left, Top - Thickness, Left + Thickness, Top + h - 1);
  // The body, its ends rounded into half circles.
  Canvas.Brush.Color = clSilver;
  Canvas.RoundRect(Left, Top, Left + Length, Top + Thickness, Thickness, Thickness);
  // The rollers, inside the round ends.
  Canvas.Brush.Color = kPaleBlue;
  Canvas.Ellipse(Left + 3, Top + 3, Left + Thickness - 3, Top + Thickness - 3);
  Canvas.Ellipse(Left + Length - Thickness + 3, Top + 3, Left + Length - 3, Top + Thickness - 3);
  // The spokes, the right one 123 degrees further on.
  Canvas.Pen.Width = 3;
  Canvas.Pen.Color = clTeal;
  DrawSpoke(Canvas, Left + h, Top + h, Angle);
  DrawSpoke(Canvas, Left + Length - h, Top + h, Angle + 123);
  Canvas.Pen.Width = 1;
}

// A line through the roller's centre, Thickness - 10 long, turned clockwise on
// the screen by `degrees`.
void TBelt::DrawSpoke(TCanvas& Canvas, int centreX, int centreY, int degrees) const {
  const double radians = DegreesToRadians(degrees);
  const int dx = Round(std::cos(radians) * (Thickness - 10) / 2);
  const int dy = Round(std::sin(radians) * (Thickness - 10) / 2);
  Canvas.MoveTo(centreX + dx, centreY + dy);
  Canvas.LineTo(centreX - dx, centreY - dy);
}
