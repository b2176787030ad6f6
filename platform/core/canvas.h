#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "graphics.h"

class CanvasSurface;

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

// Immediate drawing in client pixels, as on a device context: every operation
// paints at once into the image behind the canvas, with the pen, brush and font
// in force at that moment, and reports the rectangle it touched.
//
// Conventions: rectangles are (left, top, right, bottom) with right and bottom
// exclusive; LineTo does not draw its end point; nothing is anti-aliased; text
// is a string of Windows-1252 bytes (Adobe Symbol bytes in the face "Symbol")
// drawn on an opaque cell in the brush colour. Any coordinates are safe.
class TCanvas {
 public:
  // An off-screen canvas with an image of its own, filled white.
  TCanvas(int width, int height);
  // A canvas that paints into a surface owned elsewhere, such as a form.
  explicit TCanvas(CanvasSurface& surface);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void FillRect(int left, int top, int right, int bottom);
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);

  // The colour of one pixel of the image, as 0x00BBGGRR; clBlack outside it.
  TColor Pixel(int x, int y) const;
  int ImageWidth() const;
  int ImageHeight() const;

  // While a recording is attached, every operation above (measuring included)
  // is appended to it together with the pen, brush and font in force.
  void StartRecording(std::vector<CanvasCall>* recording) { recording_ = recording; }
  void StopRecording() { recording_ = nullptr; }

  CanvasSurface& Surface() const { return *surface_; }

 private:
  // Builds nothing unless a recording is attached: drawing allocates no memory for it.
  void Record(CanvasOp op, std::initializer_list<int> args, const std::string& text = {});

  std::unique_ptr<CanvasSurface> ownSurface_;
  CanvasSurface* surface_;
  int penX_ = 0;
  int penY_ = 0;
  std::vector<CanvasCall>* recording_ = nullptr;
};

std::string ToString(const CanvasCall& call);
