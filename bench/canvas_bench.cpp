#include <benchmark/benchmark.h>

#include <cmath>

#include "core/canvas.h"
#include "core/pixel_buffer.h"

namespace {

// The shapes a tick draws besides its large fills, alone on a canvas of the
// window's size, at the sizes they have at 1920 x 1080: what they cost beyond
// the pixels they cover is what the drawing core itself adds to a tick.

constexpr int kWidth = 1920, kHeight = 1080;

// A roller: a circle 79 pixels across with a one-pixel outline.
void Ellipse(benchmark::State& state) {
  PixelBuffer buffer(kWidth, kHeight);
  TCanvas canvas(buffer);
  canvas.Brush.Color = 0xFFCC99;
  for (auto _ : state) {
    canvas.Ellipse(251, 171, 330, 250);
    buffer.ForgetTouched();
  }
}
BENCHMARK(Ellipse);

// A spoke: a line 75 pixels long drawn with a pen 3 pixels wide, turned a
// few degrees further each time so that every slope comes round.
void WideLine(benchmark::State& state) {
  PixelBuffer buffer(kWidth, kHeight);
  TCanvas canvas(buffer);
  canvas.Pen.Width = 3;
  int degrees = 0;
  for (auto _ : state) {
    const double radians = degrees * 3.14159265358979 / 180;
    const int dx = static_cast<int>(std::lround(std::cos(radians) * 37.5));
    const int dy = static_cast<int>(std::lround(std::sin(radians) * 37.5));
    canvas.MoveTo(290 + dx, 210 + dy);
    canvas.LineTo(290 - dx, 210 - dy);
    buffer.ForgetTouched();
    degrees = (degrees + 7) % 360;
  }
}
BENCHMARK(WideLine);

// A bucket: an outlined rectangle 47 pixels wide and 676 high.
void TallRectangle(benchmark::State& state) {
  PixelBuffer buffer(kWidth, kHeight);
  TCanvas canvas(buffer);
  canvas.Brush.Color = clRed;
  for (auto _ : state) {
    canvas.Rectangle(1300, 255, 1347, 931);
    buffer.ForgetTouched();
  }
}
BENCHMARK(TallRectangle);

}  // namespace
