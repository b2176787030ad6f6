/*
 * Draws a labelled block as an outlined box with its text centred inside, once Visible is set.
 */
#include "scene/block.h"

TBlock::TBlock(int BucketIndex, int Height, int Width, TColor BrushColor, TColor PenColor,
               const std::string& FontName, const std::string& Text)
    : Height(Height),
      Width(Width),
      BucketIndex(BucketIndex),
      // A positive height selects the font by its cell: a 36-pixel block gets
      // 30-pixel cells.
      Font{FontName, Height - 6, PenColor},
      Text(Text),
      BrushColor(BrushColor),
      PenColor(PenColor) {}

void TBlock::Draw(TCanvas& Canvas) const {
  if (!Visible) return;
  Canvas.Pen.Color = PenColor;
  Canvas.Brush.Color = BrushColor;
  Canvas.Rectangle(Left, Top, Left + Width, Top + Height);
  Canvas.Font = Font;
  const int th = Canvas.TextHeight(Text);
  const int tw = Canvas.TextWidth(Text);
  // The space the text leaves is split evenly: a 36-pixel block with a 15-pixel-wide label puts
  // the text at Left + 10.
  Canvas.TextOut((Width - tw - 1) / 2 + Left, (Height - th - 1) / 2 + Top, Text);
}
