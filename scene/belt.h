#pragma once

#include "core/canvas.h"
#include "core/object.h"
#include "core/object_list.h"
#include "scene/block.h"

// The conveyor belt: a cleared band with the blocks riding on it, a hopper box
// at its left end, a body with round ends and two rollers with a spoke each.
class TBelt : public TObject {
 public:
  TBelt(int Left, int Top, int Length, int Thickness);

  int Left;
  // The belt's upper surface; a block on the belt has its bottom row above it.
  int Top;
  int Length;
  int Thickness;
  // The spokes' rotation in whole degrees, 0 to 359.
  int Angle = 0;
  // The blocks riding on the belt, the oldest (rightmost) first.
  TObjectList<TBlock> Blocks{false};

  // Clears the band in `Background`, the colour of the window behind it.
  void Draw(TCanvas& Canvas, TColor Background) const;

 private:
  void DrawSpoke(TCanvas& Canvas, int centreX, int centreY, int degrees) const;
};
