#pragma once

#include <string>

#include "core/glyph_source.h"
#include "core/graphics.h"

// Where a font's text goes: the pixel size its glyphs are asked for at, and
// the character cell, in logical pixels. Text drawn at y fills rows y to
// y + CellHeight (exclusive) and has its baseline on row y + Baseline.
struct FaceLayout {
  int PixelSize = 1;
  int CellHeight = 0;
  int Baseline = 0;
};

// The heights the canvas draws at: nothing taller fits a screen, and glyphs
// thousands of pixels high only cost time and memory.
constexpr int kLargestFontHeight = 2048;

// How a font request picks its face size. A positive Height is the cell
// height: the largest pixel size whose ascent plus descent fits in it, with
// the rows the face leaves over added above the ascent as internal leading. A
// negative Height is the character height: that pixel size, with the face's
// own cell. Zero gives a default character height of 13. Heights beyond
// kLargestFontHeight either way are drawn at that height.
FaceLayout SelectFace(GlyphSource& source, const std::string& faceName, int height);

// The pixel size a window system draws a control's text at for a font
// request: the face size SelectFace picks for it, so that controls and the
// canvas size a font alike.
int ControlPixelSize(GlyphSource& source, const TFont& font);
