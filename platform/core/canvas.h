#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyph_cache.h"
#include "core/glyph_source.h"
#include "core/graphics.h"
#include "core/pixel_buffer.h"
#include "core/rounded_box.h"

enum class CanvasOp {
  FillRect,
  Rectangle,
  Ellipse,
  RoundRect,
  MoveTo,
  LineTo,
  TextOut,
  TextWidth,
  TextHeight
};

// One operation a canvas received, with the state it was drawn in.
struct CanvasCall {
  CanvasOp Op;
  std::vector<int> Args;
  std::string Text;
  TColor PenColor;
  int PenWidth;
  TColor BrushColor;
  TBrushStyle BrushStyle;
  TFont Font;

  bool operator==(const CanvasCall&) const = default;
};

// Immediate drawing in logical pixels, as on a device context: every operation
// paints at once into a pixel buffer, with the pen, brush and font in force at
// that moment, and marks the rectangle it touched in the buffer.
//
// Conventions: rectangles are (left, top, right, bottom) with right and bottom
// exclusive; LineTo does not draw its end point; nothing is anti-aliased but
// glyph edges; text is a string of Windows-1252 bytes (Adobe Symbol bytes in
// the face "Symbol") drawn on an opaque cell in the brush colour. Any
// coordinates, pen widths and font heights are safe.
//
// Coverage, the one rule every shape follows: a shape is first put on the
// device grid, its box's edges on the device edges any rectangle gets there
// (PixelBuffer::DeviceColumn and DeviceRow), its pen width and corner sizes
// rounded to whole device pixels (a pen at least one); then a device pixel is
// covered when its centre lies inside the shape inscribed in that device box,
// a centre on a left or top edge counting and one on a right or bottom edge
// not (but for the buffer's own right and bottom edges). Rectangle,
// RoundRect and Ellipse are one shape, a box with elliptic corners (none for
// Rectangle, the whole box for Ellipse); the pen covers what lies in the shape
// but not in the same shape set in by the pen width on every side, with
// corners smaller by twice the pen width, and the brush fills the rest. A line
// stamps a square of the pen's width on each pixel it steps through. At one
// device pixel per logical pixel, or any whole number, this is the rule that
// the pixel centres of the logical shape give.
class TCanvas {
 public:
  // A canvas that paints into a buffer owned elsewhere, such as a form's,
  // which must outlive it. Text comes from `glyphs`, or from the platform's
  // glyph source at the time of drawing when that is null.
  explicit TCanvas(PixelBuffer& buffer, GlyphSource* glyphs = nullptr);
  // An off-screen canvas with a buffer of its own, filled white, one device
  // pixel per logical pixel; text from the platform's glyph source.
  TCanvas(int width, int height);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void FillRect(int left, int top, int right, int bottom);
  void FillRect(const TRect& rect) { FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const TRect& rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Text measures are in logical pixels and alike at every device pixel
  // ratio. Drawing or measuring raises Exception when no glyph source is
  // installed.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  // Text as Unicode code points, in any script the face has: what a backend
  // draws of a window system's own controls, whose texts come in UTF-8.
  // Drawn and measured as above, and not recorded.
  void TextOut(int x, int y, std::u32string_view text);
  int TextWidth(std::u32string_view text);

  // The colour of logical pixel (x, y) (its top-left device pixel), as
  // 0x00BBGGRR; clBlack outside the buffer.
  TColor Pixel(int x, int y) const { return buffer_->Pixel(x, y); }
  int ImageWidth() const { return buffer_->Width(); }
  int ImageHeight() const { return buffer_->Height(); }
  PixelBuffer& Buffer() const { return *buffer_; }

  // While a recording is attached, every operation above (measuring included)
  // is appended to it together with the pen, brush and font in force.
  void StartRecording(std::vector<CanvasCall>* recording) { recording_ = recording; }
  void StopRecording() { recording_ = nullptr; }

 private:
  // Builds nothing unless a recording is attached: drawing allocates no memory for it.
  void Record(CanvasOp op, std::initializer_list<int> args, const std::string& text = {});
  void DrawBox(int left, int top, int right, int bottom, std::int64_t cornerWidth,
               std::int64_t cornerHeight, bool elliptic);
  GlyphSource& Glyphs() const;
  CachedFace& Face();
  // Draws or measures the glyphs that `glyphOf` gives for each element of
  // `text` (bytes or code points) in the current font.
  template <class Text, class GlyphOf>
  void DrawGlyphs(int x, int y, const Text& text, const GlyphOf& glyphOf);
  template <class Text, class GlyphOf>
  int MeasureGlyphs(const Text& text, const GlyphOf& glyphOf);

  std::unique_ptr<PixelBuffer> ownBuffer_;
  PixelBuffer* buffer_;
  GlyphSource* glyphs_;
  GlyphCache glyphCache_;
  CornerCache corners_;
  int penX_ = 0;
  int penY_ = 0;
  std::vector<CanvasCall>* recording_ = nullptr;
};

std::string ToString(const CanvasCall& call);
