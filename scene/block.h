#pragma once

#include <string>

#include "core/canvas.h"
#include "core/object.h"

// A square with a one-character label. It rides on the belt, drops into its
// bucket and stacks there; it is drawn only once it has been fed (Visible).
class TBlock : public TObject {
 public:
  TBlock(int BucketIndex, int Height, int Width, TColor BrushColor, TColor PenColor,
         const std::string& FontName, const std::string& Text);

  int Top = 0;
  int Left = 0;
  int Height;
  int Width;
  int BucketIndex;
  TFont Font;
  std::string Text;
  TColor BrushColor;
  TColor PenColor;
  bool Visible = false;
  bool Landed = false;

  void Draw(TCanvas& Canvas) const;
};
