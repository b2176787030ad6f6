#pragma once

#include <string>

#include "core/color.h"
#include "core/property.h"

// What a font is asked for by: a face name, a height and a colour. A positive
// Height selects the face by the height of its character cell (ascent plus
// descent); a negative one by the height of its characters alone; zero gives
// the platform's default size.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;

  bool operator==(const TFont&) const = default;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };
using enum TBrushStyle;

// The fill of shapes and text cells. Setting a colour makes the brush solid.
class TBrush {
 public:
  TBrush() = default;
  TBrush(const TBrush&) = delete;
  TBrush& operator=(const TBrush&) = delete;

  Property<TColor> Color{[this] { return color_; },
                         [this](TColor color) {
                           color_ = color;
                           Style = bsSolid;
                         }};
  TBrushStyle Style = bsSolid;

 private:
  TColor color_ = clWhite;
};

// A rectangle as (left, top, right, bottom); right and bottom are exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect&) const = default;
};
