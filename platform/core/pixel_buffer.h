#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/color.h"
#include "core/graphics.h"
#include "core/pixel_memory.h"
#include "core/row_fill.h"

// How a 32-bit pixel holds its colour in memory.
enum class TPixelFormat {
  // 0xFFRRGGBB as one native 32-bit word: what Qt calls RGB32.
  Xrgb32,
  // The bytes red, green, blue, 0xFF in memory order: the browser's ImageData.
  Rgba32,
};

// The retained pixels of a window or an off-screen canvas, and the rectangles
// drawn into since they were last put on the screen.
//
// The buffer is Width x Height logical pixels (the units a program draws in)
// kept at DevicePixelRatio device pixels per logical pixel: on a screen scaled
// by 2 it holds four device pixels for each logical one. Its device size is
// the logical size scaled and rounded to the nearest whole pixel, a half up,
// as window systems size a window's image. Device pixel (i, j) belongs to
// every shape whose outline, scaled to device pixels, contains the pixel's
// centre (i + 1/2, j + 1/2); left and top edges include a centre that lies
// exactly on them, right and bottom edges do not, except the buffer's own
// right and bottom edges, beyond which nothing lies. So a logical rectangle
// covers device columns DeviceColumn(left) up to DeviceColumn(right),
// exclusive, neighbouring rectangles neither overlap nor leave gaps at any
// ratio, and a rectangle over the whole logical area covers every device
// pixel.
//
// Rows are stored top to bottom, each DeviceWidth() pixels with no padding.
// A backend flushes by reading Touched(), copying or wrapping those device
// rows (Pixels() is one contiguous block, valid until the next Resize), and
// calling ForgetTouched().
class PixelBuffer {
 public:
  // A buffer filled with `fill` (any TColor; system colours are resolved).
  // Sizes below 1 are taken as 1, ratios below 1/16 or beyond 16 as those.
  PixelBuffer(int width, int height, double devicePixelRatio = 1.0, TColor fill = clWhite,
              TPixelFormat format = TPixelFormat::Xrgb32);

  // Logical size.
  int Width() const { return width_; }
  int Height() const { return height_; }
  double DevicePixelRatio() const { return ratio_; }
  // Device size: Width() and Height() scaled and rounded to the nearest whole
  // pixel, a half up (at least 1 by 1).
  int DeviceWidth() const { return deviceWidth_; }
  int DeviceHeight() const { return deviceHeight_; }
  TPixelFormat Format() const { return format_; }
  // The plain colour the last Resize filled new pixels with.
  TColor Fill() const { return fill_; }

  // A new size or ratio. At the same ratio the pixels both sizes share are
  // kept and the rest filled with `fill`; at another ratio everything is
  // filled, since the old pixels no longer say what to show. Nothing is
  // marked touched: the caller knows what it must draw anew. The memory of
  // the largest size so far is kept for the sizes that follow, so that a
  // window resized again and again does not allocate and clear its image
  // anew each time; AddressSanitizer still reports any access past the last
  // row of the current size.
  void Resize(int width, int height, double devicePixelRatio, TColor fill);

  // The device edge of logical coordinate c: the first device row or column
  // whose centre lies at or beyond c. Defined for every int, far off ones
  // included.
  std::int64_t DeviceEdge(std::int64_t c) const;
  // The device edge of a shape's logical left or right side at x, or of its
  // top or bottom at y: DeviceEdge, and from the buffer's right or bottom
  // edge on, at least the device width or height.
  std::int64_t DeviceColumn(std::int64_t x) const;
  std::int64_t DeviceRow(std::int64_t y) const;
  // The device pixels a logical rectangle covers, clipped to the buffer.
  TRect DeviceRect(const TRect& logical) const;
  // The logical rectangle that holds a rectangle of device pixels.
  TRect LogicalRect(const TRect& device) const;

  std::uint32_t* Row(int deviceY) { return pixels_.Pixels() + RowStart(deviceY); }
  const std::uint32_t* Row(int deviceY) const { return pixels_.Pixels() + RowStart(deviceY); }
  const std::uint32_t* Pixels() const { return pixels_.Pixels(); }
  std::size_t BytesPerRow() const { return static_cast<std::size_t>(deviceWidth_) * 4; }

  // A plain colour (no system colour) as a pixel of this format, and back.
  std::uint32_t Pack(TColor rgb) const;
  TColor Unpack(std::uint32_t pixel) const;

  // The colour of the device pixel at the top-left of logical pixel (x, y),
  // or clBlack when that lies off the buffer; any x and y are safe.
  TColor Pixel(int x, int y) const;
  // The colour of one device pixel, clBlack off the buffer.
  TColor DevicePixel(int x, int y) const;

  // Fills device rows [top, bottom) from column `left` to `right`
  // (exclusive) with one packed pixel. A span reaching outside the buffer
  // raises Exception and sets no pixel. It is inline (defined below): shapes
  // call it for every row of their outlines.
  void FillDevice(int left, int top, int right, int bottom, std::uint32_t pixel);

  // Marks a logical rectangle as drawn into; it is clipped to the buffer.
  // Rectangles inside one already marked are not added again, and when the
  // list grows long it is merged into fewer, larger rectangles, so marking
  // allocates nothing once the list has reached its working size.
  void Touch(const TRect& logical);
  // What was drawn since the last ForgetTouched, in logical pixels.
  const std::vector<TRect>& Touched() const { return touched_; }
  void ForgetTouched() { touched_.clear(); }

 private:
  // Spans up to this many pixels wide are filled without a call into the C
  // library.
  static constexpr std::size_t kNarrowSpan = 16;

  [[noreturn]] static void ReportFillOutside();

  std::size_t RowStart(int deviceY) const {
    return static_cast<std::size_t>(deviceY) * static_cast<std::size_t>(deviceWidth_);
  }
  void KeepRows(int deviceWidth, int deviceHeight, std::uint32_t background);
  void MarkSpare(bool usable);
  void MergeTouched();

  int width_ = 1;
  int height_ = 1;
  double ratio_ = 1.0;
  int deviceWidth_ = 1;
  int deviceHeight_ = 1;
  TPixelFormat format_;
  TColor fill_ = clWhite;
  // The pixels of the current size, row by row, and spare ones after them
  // kept from a larger size.
  PixelMemory pixels_;
  std::vector<TRect> touched_;
};

// A narrow span, such as the outline of a shape or a wide pen's stamp, is
// stored pixel by pixel: most fills in a tick are a few pixels, and a call
// into the C library costs more than the stores. Wider spans are left to the
// C library's bulk operations.
//
// The callers clip what they fill; a span that still reaches outside the
// buffer is a fault in the drawing code, reported before any pixel is
// written rather than written past the image (or into its next row, which no
// memory checker would notice).
inline void PixelBuffer::FillDevice(int left, int top, int right, int bottom, std::uint32_t pixel) {
  if (right <= left || bottom <= top) return;
  if (left < 0 || top < 0 || right > deviceWidth_ || bottom > deviceHeight_) ReportFillOutside();
  const auto count = static_cast<std::size_t>(right - left);
  if (count <= kNarrowSpan) {
    for (int y = top; y < bottom; ++y)
      std::fill_n(Row(y) + left, count, pixel);
    return;
  }
  FillRows(Row(top) + left, static_cast<std::size_t>(deviceWidth_), count,
           static_cast<std::size_t>(bottom - top), pixel);
}
