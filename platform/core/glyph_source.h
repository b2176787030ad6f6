#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The vertical metrics of a face at one pixel size, in logical pixels, as the
// face's hinting rounds them: rows from the baseline up to the top of its
// tallest glyphs (Ascent) and down to the bottom of its deepest (Descent).
struct FaceMetrics {
  int Ascent = 0;
  int Descent = 0;
};

// One glyph drawn at one device pixel ratio: how much of each device pixel its
// ink covers, where that mask lies, and how far it moves the pen.
struct GlyphImage {
  // The mask's size in device pixels. Coverage holds Width * Height values,
  // row after row from the top: 0 is untouched, 255 fully covered. An empty
  // mask (a space, say) has no ink.
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Coverage;
  // The mask's top-left device pixel relative to the pen's device pixel on
  // the baseline: x to the right, y downward, so Top is negative for ink above
  // the baseline.
  int Left = 0;
  int Top = 0;
  // How far the glyph moves the pen, in whole logical pixels; the same at
  // every device pixel ratio, so that text measures alike on every screen.
  int Advance = 0;
};

// What a window system provides for text: it knows which installed face
// stands in for a face name and how to render one glyph of it. The canvas
// does everything else (choosing the pixel size for a cell height, decoding
// bytes, placing glyphs, painting the cell, blending the coverage in the
// font's colour) and keeps what it got in a cache, so each glyph is asked for
// once per face, size and device pixel ratio.
//
// Face names are those a program asks for ("Arial", "Times New Roman",
// "Symbol", ...); a pixel size is the face's em height in logical pixels,
// between 1 and 2048. The face "Symbol" is asked for by the Unicode code
// points its bytes decode to, never by raw bytes. A glyph whose mask would
// hold more than kMostGlyphPixels device pixels comes without ink (its
// advance only): no screen shows it whole, and a 2048-pixel face at ratio 16
// would otherwise ask for gigabytes.
constexpr long long kMostGlyphPixels = 4096LL * 4096;

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;

  virtual FaceMetrics Metrics(const std::string& faceName, int pixelSize) = 0;
  // The glyph for one Unicode code point, rendered at pixelSize logical
  // pixels on a screen of devicePixelRatio device pixels per logical pixel.
  // A code point the face lacks gives whatever the face shows for it.
  virtual GlyphImage Glyph(const std::string& faceName, int pixelSize, double devicePixelRatio,
                           char32_t codePoint) = 0;
};

// The glyph source of the window system the program runs on. Its backend
// installs it when the application starts and removes it when the application
// ends; canvases created without a glyph source of their own draw text with
// the one installed at the time they draw. Null while none is installed.
void InstallPlatformGlyphSource(GlyphSource* source);
GlyphSource* PlatformGlyphSource();
