#include "scene/bucket.h"

TBucket::TBucket(int Left, int Top, int Width, int Height, TColor Color)
    : Left(Left), Top(Top), Width(Width), Height(Height), Floor(Top + Height - 1), Color(Color) {}

void TBucket::Draw(TCanvas& Canvas) const {
  Canvas.Pen.Color = clBlack;
  Canvas.Brush.Color = Color;
  Canvas.Rectangle(Left, Top, Left + Width, Top + Height);
  // Paint the top border over in the bucket's colour, all but its two end
  // pixels, which stay black as the tops of the side walls.
  Canvas.Pen.Color = Color;
  Canvas.MoveTo(Left + 1, Top);
  Canvas.LineTo(Left + Width - 1, Top);
  for (const TBlock* block : Blocks)
    block->Draw(Canvas);
}
