#include "core/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/exception.h"
#include "core/rounded_box.h"

namespace {

using Coord = std::int64_t;

// A pen of width zero or below draws one pixel wide, like the thinnest pen; a
// pen wider than any screen draws as wide as that.
constexpr int kWidestPen = 4096;
Coord PenWidthOf(const TPen& pen) {
  return std::clamp(pen.Width, 1, kWidestPen);
}

// (left, top, right, bottom), right and bottom exclusive, clipped to an area
// of `width` x `height` at the origin; empty when nothing of it lies there.
TRect ClippedTo(Coord left, Coord top, Coord right, Coord bottom, int width, int height) {
  left = std::max<Coord>(left, 0);
  top = std::max<Coord>(top, 0);
  right = std::min<Coord>(right, width);
  bottom = std::min<Coord>(bottom, height);
  if (right <= left || bottom <= top) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
          static_cast<int>(bottom)};
}

// Clipped to the buffer's logical area.
TRect Clipped(Coord left, Coord top, Coord right, Coord bottom, const PixelBuffer& buffer) {
  return ClippedTo(left, top, right, bottom, buffer.Width(), buffer.Height());
}

// Clipped to the buffer's device pixels.
TRect ClippedDevice(Coord left, Coord top, Coord right, Coord bottom, const PixelBuffer& buffer) {
  return ClippedTo(left, top, right, bottom, buffer.DeviceWidth(), buffer.DeviceHeight());
}

TRect Union(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// Fills a logical rectangle, already clipped, with one packed pixel.
void FillLogical(PixelBuffer& buffer, const TRect& area, std::uint32_t pixel) {
  const TRect device = buffer.DeviceRect(area);
  buffer.FillDevice(device.Left, device.Top, device.Right, device.Bottom, pixel);
}

struct Box {
  Coord left, top, right, bottom;
};

// A bounding box with its corners put in order, as the shape operations take it.
Box Normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

// k * minor / major to the nearest whole number, halves up, for k = first,
// first + 1, ... in turn, with 0 <= first < major and 0 <= minor <= major below
// 2^32: a line between the ends of the integer range keeps the first product
// within 64 bits unsigned. Each next value takes an addition, not a division.
class NearestSteps {
 public:
  NearestSteps(Coord first, Coord minor, Coord major)
      : minor_(static_cast<std::uint64_t>(minor)), major_(static_cast<std::uint64_t>(major)) {
    const std::uint64_t product = static_cast<std::uint64_t>(first) * minor_ + major_ / 2;
    quotient_ = product / major_;
    remainder_ = product % major_;
  }

  Coord Value() const { return static_cast<Coord>(quotient_); }

  void Next() {
    remainder_ += minor_;
    if (remainder_ >= major_) {
      remainder_ -= major_;
      ++quotient_;
    }
  }

 private:
  std::uint64_t minor_, major_;
  std::uint64_t quotient_ = 0, remainder_ = 0;
};

// Whether `next` joins `run` into one rectangle: both span the same rows and
// their columns overlap or meet, or the other way round.
bool JoinsRun(const TRect& run, const TRect& next) {
  if (run.Top == next.Top && run.Bottom == next.Bottom) {
    return next.Left <= run.Right && run.Left <= next.Right;
  }
  if (run.Left == next.Left && run.Right == next.Right) {
    return next.Top <= run.Bottom && run.Top <= next.Bottom;
  }
  return false;
}

// `over` laid on `under` with coverage 0 (none) to 255 (all), channel by
// channel, rounded to the nearest; the top byte stays opaque in both formats.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
  const std::uint32_t rest = 255 - coverage;
  std::uint32_t result = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const std::uint32_t mixed =
        ((under >> shift & 0xFF) * rest + (over >> shift & 0xFF) * coverage + 127) / 255;
    result |= mixed << shift;
  }
  return result;
}

// Lays a glyph's coverage mask, its top-left at device pixel (x, y), over the
// buffer in one colour; returns the device pixels it may have changed.
TRect BlendGlyph(PixelBuffer& buffer, const GlyphImage& glyph, Coord x, Coord y,
                 std::uint32_t color) {
  const Coord left = std::max<Coord>(x, 0);
  const Coord top = std::max<Coord>(y, 0);
  const Coord right = std::min<Coord>(x + glyph.Width, buffer.DeviceWidth());
  const Coord bottom = std::min<Coord>(y + glyph.Height, buffer.DeviceHeight());
  if (right <= left || bottom <= top) return {};
  for (Coord row = top; row < bottom; ++row) {
    std::uint32_t* pixels = buffer.Row(static_cast<int>(row));
    const std::uint8_t* coverage =
        &glyph.Coverage[static_cast<std::size_t>((row - y) * glyph.Width + (left - x))];
    for (Coord column = left; column < right; ++column, ++coverage) {
      if (*coverage == 0) continue;
      std::uint32_t& pixel = pixels[column];
      pixel = *coverage == 255 ? color : Blend(pixel, color, *coverage);
    }
  }
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
          static_cast<int>(bottom)};
}

// The glyph of each byte of a text in `face`, and of each code point.
auto ByteGlyphs(GlyphSource& source, CachedFace& face) {
  return [source = &source, face = &face](char byte) -> const GlyphImage& {
    return face->ForByte(*source, static_cast<unsigned char>(byte));
  };
}
auto CodePointGlyphs(GlyphSource& source, CachedFace& face) {
  return [source = &source, face = &face](char32_t codePoint) -> const GlyphImage& {
    return face->ForCodePoint(*source, codePoint);
  };
}

}  // namespace

TCanvas::TCanvas(PixelBuffer& buffer, GlyphSource* glyphs) : buffer_(&buffer), glyphs_(glyphs) {}

TCanvas::TCanvas(int width, int height)
    : ownBuffer_(std::make_unique<PixelBuffer>(width, height)),
      buffer_(ownBuffer_.get()),
      glyphs_(nullptr) {}

TCanvas::~TCanvas() = default;

void TCanvas::Record(CanvasOp op, std::initializer_list<int> args, const std::string& text) {
  if (recording_ == nullptr) return;
  recording_->push_back(
      {op, std::vector<int>(args), text, Pen.Color, Pen.Width, Brush.Color, Brush.Style, Font});
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
  Record(CanvasOp::FillRect, {left, top, right, bottom});
  if (Brush.Style != bsSolid) return;
  const TRect area = Clipped(left, top, right, bottom, *buffer_);
  if (area.IsEmpty()) return;
  FillLogical(*buffer_, area, buffer_->Pack(ColorToRGB(Brush.Color)));
  buffer_->Touch(area);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record(CanvasOp::Rectangle, {left, top, right, bottom});
  DrawBox(left, top, right, bottom, 0, 0, false);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  Record(CanvasOp::Ellipse, {left, top, right, bottom});
  DrawBox(left, top, right, bottom, 0, 0, true);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight) {
  Record(CanvasOp::RoundRect, {left, top, right, bottom, cornerWidth, cornerHeight});
  DrawBox(left, top, right, bottom, std::llabs(cornerWidth), std::llabs(cornerHeight), false);
}

namespace {

// A length in logical pixels as whole device pixels, at least `least`.
Coord DeviceLength(Coord length, double ratio, Coord least) {
  return std::max<Coord>(std::llround(static_cast<double>(length) * ratio), least);
}

}  // namespace

// Outlines a box with elliptic corners in the pen and fills its inside with
// the brush, one device row at a time. The box is put on the device grid
// first, its edges where a rectangle's go and its pen and corners rounded to
// whole device pixels, so that a shape looks alike wherever it stands and its
// outline is equally thick all round. The pen takes what lies in the shape but
// not in the same shape set in by the pen width.
void TCanvas::DrawBox(int left, int top, int right, int bottom, Coord cornerWidth,
                      Coord cornerHeight, bool elliptic) {
  const Box box = Normalized(left, top, right, bottom);
  if (Clipped(box.left, box.top, box.right, box.bottom, *buffer_).IsEmpty()) return;
  const PixelBuffer& buffer = *buffer_;
  const double ratio = buffer.DevicePixelRatio();
  const Box device{buffer.DeviceColumn(box.left), buffer.DeviceRow(box.top),
                   buffer.DeviceColumn(box.right), buffer.DeviceRow(box.bottom)};
  const Coord w = DeviceLength(PenWidthOf(Pen), ratio, 1);
  const Coord cornerX = elliptic ? device.right - device.left : DeviceLength(cornerWidth, ratio, 0);
  const Coord cornerY =
      elliptic ? device.bottom - device.top : DeviceLength(cornerHeight, ratio, 0);
  const RoundedBox outer(device.left, device.top, device.right, device.bottom, cornerX, cornerY,
                         corners_);
  const RoundedBox inner(device.left + w, device.top + w, device.right - w, device.bottom - w,
                         cornerX - 2 * w, cornerY - 2 * w, corners_);
  const std::uint32_t pen = buffer.Pack(ColorToRGB(Pen.Color));
  const std::uint32_t brush = buffer.Pack(ColorToRGB(Brush.Color));
  const bool filled = Brush.Style == bsSolid;
  const int width = buffer.DeviceWidth();
  const int firstRow = static_cast<int>(std::clamp<Coord>(device.top, 0, buffer.DeviceHeight()));
  const int lastRow = static_cast<int>(std::clamp<Coord>(device.bottom, 0, buffer.DeviceHeight()));

  // Between the corners of both shapes every row is alike: those rows are
  // filled as blocks, the others row by row. Both shapes are their own mirror
  // images about the box's middle row, so a row and its image are filled from
  // one look-up.
  const DeviceSpan outerStraight = outer.StraightRows(buffer.DeviceHeight());
  const DeviceSpan innerStraight = inner.StraightRows(buffer.DeviceHeight());
  DeviceSpan block{std::max(outerStraight.First, innerStraight.First),
                   std::min(outerStraight.Last, innerStraight.Last)};
  if (block.IsEmpty()) block = {lastRow, lastRow};
  const auto inRows = [&](Coord y) { return y >= firstRow && y < lastRow; };
  const Coord mirrorSum = device.top + device.bottom - 1;
  // Fills rows [from, to) with the spans of row `from`; a single row's mirror
  // image too, when that is another row of the buffer.
  const auto fillRows = [&](int from, int to) {
    const DeviceSpan out = outer.Row(from, width);
    if (out.IsEmpty()) return;
    DeviceSpan in = inner.Row(from, width);
    in = {std::max(in.First, out.First), std::min(in.Last, out.Last)};
    const auto fill = [&](int top, int bottom) {
      if (in.IsEmpty()) {
        buffer_->FillDevice(out.First, top, out.Last, bottom, pen);
        return;
      }
      buffer_->FillDevice(out.First, top, in.First, bottom, pen);
      if (filled) buffer_->FillDevice(in.First, top, in.Last, bottom, brush);
      buffer_->FillDevice(in.Last, top, out.Last, bottom, pen);
    };
    fill(from, to);
    const Coord image = mirrorSum - from;
    if (to == from + 1 && image != from && inRows(image)) {
      fill(static_cast<int>(image), static_cast<int>(image) + 1);
    }
  };
  for (int y = firstRow; y < lastRow; ++y) {
    if (y == block.First) {
      fillRows(block.First, block.Last);
      y = block.Last - 1;
      continue;
    }
    const Coord image = mirrorSum - y;
    if (image < y && inRows(image)) continue;  // filled with its image
    fillRows(y, y + 1);
  }
  buffer_->Touch(Clipped(box.left, box.top, box.right, box.bottom, buffer));
}

void TCanvas::MoveTo(int x, int y) {
  Record(CanvasOp::MoveTo, {x, y});
  penX_ = x;
  penY_ = y;
}

// Steps along the longer axis from the current point towards (x, y), the end
// point itself excluded; the other axis follows the nearest row or column. A
// wider pen stamps a square of its width centred on each pixel: on the device
// grid, a square of the pen width in whole device pixels from the device edge
// of its logical corner. Only the steps that can reach the image are visited,
// so far-off lines cost nothing.
void TCanvas::LineTo(int x, int y) {
  Record(CanvasOp::LineTo, {x, y});
  const Coord x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;

  const Coord w = PenWidthOf(Pen);
  const Coord half = (w - 1) / 2;
  const Coord dx = Coord{x} - x0, dy = Coord{y} - y0;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const Coord major = alongX ? std::llabs(dx) : std::llabs(dy);
  const Coord minor = alongX ? std::llabs(dy) : std::llabs(dx);
  const Coord majorStep = (alongX ? dx : dy) < 0 ? -1 : 1;
  const Coord minorStep = (alongX ? dy : dx) < 0 ? -1 : 1;
  const Coord majorStart = alongX ? x0 : y0;
  const Coord minorStart = alongX ? y0 : x0;
  const Coord majorExtent = alongX ? buffer_->Width() : buffer_->Height();

  // Steps k whose major coordinate majorStart + majorStep * k lies within reach.
  Coord first = majorStep > 0 ? -w - majorStart : majorStart - majorExtent - w;
  Coord last = majorStep > 0 ? majorExtent + w - majorStart : majorStart + w;
  first = std::max<Coord>(first, 0);
  last = std::min<Coord>(last, major - 1);
  if (first > last) return;

  const std::uint32_t color = buffer_->Pack(ColorToRGB(Pen.Color));
  const Coord deviceW = DeviceLength(w, buffer_->DevicePixelRatio(), 1);
  // Consecutive stamps that overlap or meet within the same rows or columns
  // are gathered into one rectangle and filled together: most steps move
  // along one axis only.
  TRect run, touched;
  const auto fillRun = [&] {
    buffer_->FillDevice(run.Left, run.Top, run.Right, run.Bottom, color);
    touched = Union(touched, run);
  };
  NearestSteps steps(first, minor, major);
  for (Coord k = first; k <= last; ++k, steps.Next()) {
    const Coord along = majorStart + majorStep * k;
    const Coord across = minorStart + minorStep * steps.Value();
    const Coord px = (alongX ? along : across) - half;
    const Coord py = (alongX ? across : along) - half;
    const Coord dx = buffer_->DeviceEdge(px), dy = buffer_->DeviceEdge(py);
    const TRect dot = ClippedDevice(dx, dy, dx + deviceW, dy + deviceW, *buffer_);
    if (dot.IsEmpty()) continue;
    if (!run.IsEmpty() && JoinsRun(run, dot)) {
      run = Union(run, dot);
      continue;
    }
    if (!run.IsEmpty()) fillRun();
    run = dot;
  }
  if (!run.IsEmpty()) fillRun();
  if (!touched.IsEmpty()) buffer_->Touch(buffer_->LogicalRect(touched));
}

GlyphSource& TCanvas::Glyphs() const {
  GlyphSource* source = glyphs_ != nullptr ? glyphs_ : PlatformGlyphSource();
  if (source == nullptr) throw Exception("Text cannot be drawn: no glyph source is installed.");
  return *source;
}

CachedFace& TCanvas::Face() {
  return glyphCache_.FaceFor(Glyphs(), Font, buffer_->DevicePixelRatio());
}

// Paints the cell, then lays each glyph's coverage over it in the font's
// colour, the pen advancing by whole logical pixels from glyph to glyph.
template <class Text, class GlyphOf>
void TCanvas::DrawGlyphs(int x, int y, const Text& text, const GlyphOf& glyphOf) {
  const FaceLayout& layout = Face().Layout();
  Coord width = 0;
  for (const auto element : text)
    width += glyphOf(element).Advance;

  const TRect cell = Clipped(x, y, x + width, Coord{y} + layout.CellHeight, *buffer_);
  if (Brush.Style == bsSolid && !cell.IsEmpty()) {
    FillLogical(*buffer_, cell, buffer_->Pack(ColorToRGB(Brush.Color)));
  }
  const std::uint32_t color = buffer_->Pack(ColorToRGB(Font.Color));
  const Coord baseline = buffer_->DeviceEdge(Coord{y} + layout.Baseline);
  TRect ink;
  Coord pen = x;
  for (const auto element : text) {
    const GlyphImage& glyph = glyphOf(element);
    const Coord penX = buffer_->DeviceEdge(pen);
    ink = Union(ink, BlendGlyph(*buffer_, glyph, penX + glyph.Left, baseline + glyph.Top, color));
    pen += glyph.Advance;
  }
  buffer_->Touch(Union(cell, buffer_->LogicalRect(ink)));
}

template <class Text, class GlyphOf>
int TCanvas::MeasureGlyphs(const Text& text, const GlyphOf& glyphOf) {
  Coord width = 0;
  for (const auto element : text)
    width += glyphOf(element).Advance;
  return static_cast<int>(std::clamp<Coord>(width, 0, INT32_MAX));
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  Record(CanvasOp::TextOut, {x, y}, text);
  DrawGlyphs(x, y, text, ByteGlyphs(Glyphs(), Face()));
}

int TCanvas::TextWidth(const std::string& text) {
  Record(CanvasOp::TextWidth, {}, text);
  return MeasureGlyphs(text, ByteGlyphs(Glyphs(), Face()));
}

void TCanvas::TextOut(int x, int y, std::u32string_view text) {
  DrawGlyphs(x, y, text, CodePointGlyphs(Glyphs(), Face()));
}

int TCanvas::TextWidth(std::u32string_view text) {
  return MeasureGlyphs(text, CodePointGlyphs(Glyphs(), Face()));
}

int TCanvas::TextHeight(const std::string& text) {
  Record(CanvasOp::TextHeight, {}, text);
  return Face().Layout().CellHeight;
}
