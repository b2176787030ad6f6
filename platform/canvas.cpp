#include "canvas.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <utility>

#include "canvas_surface.h"
#include "font_face.h"

namespace {

using Coord = std::int64_t;

// Shapes drawn by the painter are confined to this margin around the image, so
// that far-off coordinates cannot overflow its fixed-point arithmetic. Only
// shapes far larger than any screen are changed by it, and only off the image.
constexpr Coord kShapeMargin = 1 << 16;

// A pen of width zero or below draws one pixel wide, like the thinnest pen; a
// pen wider than any screen draws as wide as that.
constexpr int kWidestPen = 4096;
int PenWidthOf(const TPen& pen) {
  return std::clamp(pen.Width, 1, kWidestPen);
}

QRect LogicalBounds(const QImage& image) {
  return QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
}

// (left, top, right, bottom), right and bottom exclusive, clipped to `bounds`.
QRect Clipped(Coord left, Coord top, Coord right, Coord bottom, const QRect& bounds) {
  left = std::max<Coord>(left, bounds.left());
  top = std::max<Coord>(top, bounds.top());
  right = std::min<Coord>(right, bounds.right() + Coord{1});
  bottom = std::min<Coord>(bottom, bounds.bottom() + Coord{1});
  if (right <= left || bottom <= top) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

struct Box {
  Coord left, top, right, bottom;
};

// A bounding box with its corners put in order, as the shape operations take it.
Box Normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

Coord ClampToMargin(Coord value, Coord low, Coord high) {
  return std::clamp(value, low - kShapeMargin, high + kShapeMargin);
}

Box ConfinedToMargin(Box box, const QRect& bounds) {
  return {ClampToMargin(box.left, 0, bounds.width()), ClampToMargin(box.top, 0, bounds.height()),
          ClampToMargin(box.right, 0, bounds.width()),
          ClampToMargin(box.bottom, 0, bounds.height())};
}

// k * minor / major to the nearest whole number, halves up, for 0 <= k < major
// and 0 <= minor <= major below 2^32: a line between the ends of the integer
// range keeps the product within 64 bits unsigned.
Coord NearestStep(Coord k, Coord minor, Coord major) {
  const auto product = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(minor);
  const auto divisor = static_cast<std::uint64_t>(major);
  return static_cast<Coord>((product + divisor / 2) / divisor);
}

// The pixel-exact rectangle whose stroked outline covers columns left..right-1
// and rows top..bottom-1 with a one-pixel pen.
QRect OutlineRect(const Box& box) {
  return QRect(static_cast<int>(box.left), static_cast<int>(box.top),
               static_cast<int>(box.right - box.left - 1),
               static_cast<int>(box.bottom - box.top - 1));
}

// The columns [first, last) that a rounded rectangle covers on one row; empty
// when the row misses it. Each corner is a quarter of the ellipse cornerW by
// cornerH inscribed in the corner's box, and takes the pixels whose centres lie
// within that ellipse.
struct Span {
  Coord first, last;
};

Span RoundRectRow(const Box& box, Coord cornerW, Coord cornerH, Coord y) {
  if (y < box.top || y >= box.bottom || box.right <= box.left) return {0, 0};
  const Coord fromEdge = std::min(y - box.top, box.bottom - 1 - y);
  Coord inset = 0;
  if (cornerW > 0 && cornerH > 0 && 2 * fromEdge < cornerH) {
    const double radiusX = cornerW / 2.0;
    const double radiusY = cornerH / 2.0;
    const double dy = (fromEdge + 0.5 - radiusY) / radiusY;
    const double halfWidth = radiusX * std::sqrt(1 - dy * dy);
    inset = static_cast<Coord>(std::ceil(radiusX - halfWidth - 0.5));
  }
  return {box.left + inset, box.right - inset};
}

// How far, in logical pixels, an outline moves on an image of several device
// pixels per logical pixel so that its pen covers the device pixels of the
// logical pixels it covers on a plain image. The painter strokes an aliased
// pen `p` pixels wide on a path at c over pixels c - floor(p / 2) onwards; a
// pen `width` logical pixels wide is `ratio` times as wide in device pixels.
qreal OutlineShift(int penWidth, qreal ratio) {
  return std::floor(ratio * penWidth / 2) / ratio - penWidth / 2;
}

// Fills logical rectangles of an image: straight into its scanlines when one
// logical pixel is one device pixel, through a painter when pixels are scaled.
// Most drawing is made of such fills, and a painter costs more to open than a
// fill of a few rows does.
class RectFiller {
 public:
  explicit RectFiller(QImage& image) : image_(image) {}

  void Fill(const QRect& area, const QColor& color) {
    if (area.isEmpty()) return;
    if (image_.devicePixelRatio() != 1.0 || image_.format() != QImage::Format_RGB32) {
      if (!painter_) painter_.emplace(&image_);
      painter_->fillRect(area, color);
      return;
    }
    const QRgb rgb = color.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
      std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
  }

 private:
  QImage& image_;
  std::optional<QPainter> painter_;
};

}  // namespace

TCanvas::TCanvas(int width, int height)
    : ownSurface_(std::make_unique<ImageSurface>(width, height)), surface_(ownSurface_.get()) {}

TCanvas::TCanvas(CanvasSurface& surface) : surface_(&surface) {}

TCanvas::~TCanvas() = default;

void TCanvas::Record(CanvasOp op, std::initializer_list<int> args, const std::string& text) {
  if (recording_ == nullptr) return;
  recording_->push_back(
      {op, std::vector<int>(args), text, Pen.Color, Pen.Width, Brush.Color, Brush.Style, Font});
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
  Record(CanvasOp::FillRect, {left, top, right, bottom});
  if (Brush.Style != bsSolid) return;
  QImage& image = surface_->Image();
  const QRect area = Clipped(left, top, right, bottom, LogicalBounds(image));
  if (area.isEmpty()) return;
  RectFiller(image).Fill(area, ToQColor(Brush.Color));
  surface_->Touched(area);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record(CanvasOp::Rectangle, {left, top, right, bottom});
  const Box box = Normalized(left, top, right, bottom);
  QImage& image = surface_->Image();
  const QRect bounds = LogicalBounds(image);
  const QRect touched = Clipped(box.left, box.top, box.right, box.bottom, bounds);
  if (touched.isEmpty()) return;

  RectFiller filler(image);
  const Coord w = PenWidthOf(Pen);
  if (Brush.Style == bsSolid) {
    filler.Fill(Clipped(box.left + w, box.top + w, box.right - w, box.bottom - w, bounds),
                ToQColor(Brush.Color));
  }
  const QColor pen = ToQColor(Pen.Color);
  for (const QRect& edge : {Clipped(box.left, box.top, box.right, box.top + w, bounds),
                            Clipped(box.left, box.bottom - w, box.right, box.bottom, bounds),
                            Clipped(box.left, box.top, box.left + w, box.bottom, bounds),
                            Clipped(box.right - w, box.top, box.right, box.bottom, bounds)}) {
    filler.Fill(edge, pen);
  }
  surface_->Touched(touched);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  Record(CanvasOp::Ellipse, {left, top, right, bottom});
  QImage& image = surface_->Image();
  const QRect bounds = LogicalBounds(image);
  const Box box = ConfinedToMargin(Normalized(left, top, right, bottom), bounds);
  if (box.right - box.left < 1 || box.bottom - box.top < 1) return;
  const Coord reach = PenWidthOf(Pen) / 2;
  const QRect touched =
      Clipped(box.left - reach, box.top - reach, box.right + reach, box.bottom + reach, bounds);
  if (touched.isEmpty()) return;

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(ToQColor(Pen.Color), PenWidthOf(Pen)));
  painter.setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush(Qt::NoBrush));
  const qreal shift = OutlineShift(PenWidthOf(Pen), image.devicePixelRatio());
  painter.translate(shift, shift);
  painter.drawEllipse(OutlineRect(box));
  surface_->Touched(touched);
}

// Scanned row by row rather than stroked by the painter, whose aliased
// rounded rectangles are lopsided and let their straight sides wander off the
// last column. The outline is the shape less the same shape set in by the pen
// width, as with Rectangle.
void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight) {
  Record(CanvasOp::RoundRect, {left, top, right, bottom, cornerWidth, cornerHeight});
  QImage& image = surface_->Image();
  const QRect bounds = LogicalBounds(image);
  const Box box = ConfinedToMargin(Normalized(left, top, right, bottom), bounds);
  const QRect touched = Clipped(box.left, box.top, box.right, box.bottom, bounds);
  if (touched.isEmpty()) return;
  const Coord w = PenWidthOf(Pen);
  const Coord cornerW = std::min<Coord>(std::abs(Coord{cornerWidth}), box.right - box.left);
  const Coord cornerH = std::min<Coord>(std::abs(Coord{cornerHeight}), box.bottom - box.top);
  const Box inner{box.left + w, box.top + w, box.right - w, box.bottom - w};

  RectFiller filler(image);
  const QColor pen = ToQColor(Pen.Color);
  const QColor brush = ToQColor(Brush.Color);
  const auto fillRow = [&](Coord from, Coord to, Coord y, const QColor& color) {
    filler.Fill(Clipped(from, y, to, y + 1, bounds), color);
  };
  for (Coord y = touched.top(); y <= touched.bottom(); ++y) {
    const Span outer = RoundRectRow(box, cornerW, cornerH, y);
    const Span inside = RoundRectRow(inner, cornerW - 2 * w, cornerH - 2 * w, y);
    if (inside.first >= inside.last) {
      fillRow(outer.first, outer.last, y, pen);
      continue;
    }
    fillRow(outer.first, inside.first, y, pen);
    if (Brush.Style == bsSolid) fillRow(inside.first, inside.last, y, brush);
    fillRow(inside.last, outer.last, y, pen);
  }
  surface_->Touched(touched);
}

void TCanvas::MoveTo(int x, int y) {
  Record(CanvasOp::MoveTo, {x, y});
  penX_ = x;
  penY_ = y;
}

// Steps along the longer axis from the current point towards (x, y), the end
// point itself excluded; the other axis follows the nearest row or column. A
// wider pen stamps a square of its width centred on each pixel. Only the steps
// that can reach the image are visited, so far-off lines cost nothing.
void TCanvas::LineTo(int x, int y) {
  Record(CanvasOp::LineTo, {x, y});
  const Coord x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;

  QImage& image = surface_->Image();
  const QRect bounds = LogicalBounds(image);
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
  const Coord majorExtent = alongX ? bounds.width() : bounds.height();

  // Steps k whose major coordinate majorStart + majorStep * k lies within reach.
  Coord first = majorStep > 0 ? -w - majorStart : majorStart - majorExtent - w;
  Coord last = majorStep > 0 ? majorExtent + w - majorStart : majorStart + w;
  first = std::max<Coord>(first, 0);
  last = std::min<Coord>(last, major - 1);
  if (first > last) return;

  RectFiller filler(image);
  const QColor color = ToQColor(Pen.Color);
  QRect touched;
  for (Coord k = first; k <= last; ++k) {
    const Coord along = majorStart + majorStep * k;
    const Coord across = minorStart + minorStep * NearestStep(k, minor, major);
    const Coord px = alongX ? along : across;
    const Coord py = alongX ? across : along;
    const QRect dot = Clipped(px - half, py - half, px - half + w, py - half + w, bounds);
    if (dot.isEmpty()) continue;
    filler.Fill(dot, color);
    touched |= dot;
  }
  if (!touched.isEmpty()) surface_->Touched(touched);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  Record(CanvasOp::TextOut, {x, y}, text);
  const FontFace& face = FaceFor(Font);
  const TextShape shape = ShapeOf(Font, text);
  const Coord width = shape.Width;
  QImage& image = surface_->Image();
  const QRect bounds = LogicalBounds(image);
  const QRect& ink = shape.Ink;
  const Coord reach = std::max<Coord>({face.CellHeight, width, ink.width(), ink.height()});
  if (Clipped(Coord{x} - reach, Coord{y} - reach, Coord{x} + width + reach,
              Coord{y} + face.CellHeight + reach, bounds)
          .isEmpty()) {
    return;
  }

  QPainter painter(&image);
  const QRect cell(x, y, static_cast<int>(width), face.CellHeight);
  if (Brush.Style == bsSolid) painter.fillRect(cell, ToQColor(Brush.Color));
  painter.setPen(ToQColor(Font.Color));
  const QPointF origin(x, y + face.Baseline - shape.Ascent);
  for (const QGlyphRun& run : shape.Runs)
    painter.drawGlyphRun(origin, run);
  surface_->Touched((cell | ink.translated(x, y + face.Baseline)) & bounds);
}

int TCanvas::TextWidth(const std::string& text) {
  Record(CanvasOp::TextWidth, {}, text);
  return ShapeOf(Font, text).Width;
}

int TCanvas::TextHeight(const std::string& text) {
  Record(CanvasOp::TextHeight, {}, text);
  return FaceFor(Font).CellHeight;
}

TColor TCanvas::Pixel(int x, int y) const {
  const QImage& image = surface_->Image();
  const qreal ratio = image.devicePixelRatio();
  const QPoint device(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
  if (!image.rect().contains(device)) return clBlack;
  const QRgb rgb = image.pixel(device);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

int TCanvas::ImageWidth() const {
  return LogicalBounds(surface_->Image()).width();
}
int TCanvas::ImageHeight() const {
  return LogicalBounds(surface_->Image()).height();
}

namespace {

const char* NameOf(CanvasOp op) {
  switch (op) {
    case CanvasOp::FillRect:
      return "FillRect";
    case CanvasOp::Rectangle:
      return "Rectangle";
    case CanvasOp::Ellipse:
      return "Ellipse";
    case CanvasOp::RoundRect:
      return "RoundRect";
    case CanvasOp::MoveTo:
      return "MoveTo";
    case CanvasOp::LineTo:
      return "LineTo";
    case CanvasOp::TextOut:
      return "TextOut";
    case CanvasOp::TextWidth:
      return "TextWidth";
    case CanvasOp::TextHeight:
      return "TextHeight";
  }
  return "?";
}

}  // namespace

std::string ToString(const CanvasCall& call) {
  std::ostringstream out;
  out << NameOf(call.Op) << '(';
  for (std::size_t i = 0; i < call.Args.size(); ++i)
    out << (i > 0 ? ", " : "") << call.Args[i];
  if (!call.Text.empty()) out << (call.Args.empty() ? "" : ", ") << '"' << call.Text << '"';
  out << std::hex << std::uppercase << ") pen 0x" << call.PenColor << std::dec << " width "
      << call.PenWidth << std::hex << " brush 0x" << call.BrushColor
      << (call.BrushStyle == bsSolid ? " solid" : " clear") << std::dec << " font "
      << call.Font.Name << '/' << call.Font.Height;
  return out.str();
}
