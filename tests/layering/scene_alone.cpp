// Draws each scene piece on a canvas of its own, linked with the scene and the
// drawing core only: if the pieces needed anything of the main window, this
// program would not link. Exits with 1 and says why when a piece drew wrong.
#include <cstdio>

#include "core/pixel_buffer.h"
#include "scene/belt.h"
#include "scene/bucket.h"
#include "testing/core/fake_glyph_source.h"

namespace {

struct Expected {
  const char* what;
  int x, y;
  TColor color;
};

}  // namespace

int main() {
  FakeGlyphSource glyphs;
  PixelBuffer pixels(800, 400);
  TCanvas canvas(pixels, &glyphs);

  TBlock riding(0, 36, 36, clWhite, clBlack, "Arial", "N");
  riding.Visible = true;
  riding.Left = 250;
  riding.Top = 100 - riding.Height;
  TBelt belt(134, 100, 508, 54);
  belt.Blocks.Add(&riding);
  belt.Draw(canvas, clSkyBlue);

  TBlock resting(2, 36, 36, clWhite, clBlack, "Symbol", "a");
  resting.Visible = true;
  resting.Left = 305;
  resting.Top = 300;
  TBucket bucket(300, 200, 47, 160, clBlue);
  bucket.Blocks.Add(&resting);
  bucket.Draw(canvas);

  const Expected expected[] = {
      {"the belt's band, in the colour it was given", 400, 60, clSkyBlue},
      {"the riding block's outline", 250, 80, clBlack},
      {"the riding block's fill", 251, 65, clWhite},
      {"the belt's body", 400, 110, clSilver},
      {"the bucket's fill", 310, 220, clBlue},
      {"the bucket's wall", 300, 220, clBlack},
      {"the resting block's fill", 306, 301, clWhite},
      {"outside every piece", 700, 380, clWhite},
  };
  int wrong = 0;
  for (const Expected& e : expected) {
    const TColor got = canvas.Pixel(e.x, e.y);
    if (got == e.color) continue;
    std::printf("%s at (%d, %d): 0x%06X, not 0x%06X\n", e.what, e.x, e.y,
                static_cast<unsigned>(got), static_cast<unsigned>(e.color));
    ++wrong;
  }
  return wrong == 0 ? 0 : 1;
}
