#pragma once

#include "core/canvas.h"
#include "core/object.h"
#include "core/object_list.h"
#include "scene/block.h"

// An open-topped bin in one colour. It refers to the blocks handed into it, in
// the order they arrived, and draws them over its own fill.
class TBucket : public TObject {
 public:
  TBucket(int Left, int Top, int Width, int Height, TColor Color);

  int Left;
  int Top;
  int Width;
  int Height;
  // The row on which the bottom edge of the next block to come to rest lies.
  int Floor;
  TColor Color;
  TObjectList<TBlock> Blocks{false};

  void Draw(TCanvas& Canvas) const;
};
