#include "recorder/recorder_controls.h"

#include <algorithm>

#include "core/utf8.h"

namespace {

// The shades of the classic three-dimensional look.
constexpr TColor kHighlight = clWhite;
constexpr TColor kShadow = clGray;
constexpr TColor kDarkShadow = clBlack;

void Fill(TCanvas& canvas, TColor color, const TRect& rect) {
  canvas.Brush.Color = color;
  canvas.FillRect(rect);
}

// A one-pixel edge: `topLeft` along the top and left sides, `bottomRight`
// along the bottom and right ones.
void Edge(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
  Fill(canvas, topLeft, {r.Left, r.Top, r.Right - 1, r.Top + 1});
  Fill(canvas, topLeft, {r.Left, r.Top, r.Left + 1, r.Bottom - 1});
  Fill(canvas, bottomRight, {r.Left, r.Bottom - 1, r.Right, r.Bottom});
  Fill(canvas, bottomRight, {r.Right - 1, r.Top, r.Right, r.Bottom});
}

TRect Inset(const TRect& r, int by) {
  return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

TRect Moved(const TRect& r, backend::Point by) {
  return {r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y};
}

// A line of text in the control font on `face`, at `x` and centred in the
// rectangle's height.
void Caption(TCanvas& canvas, const TFont& font, TColor face, int x, const TRect& r,
             std::u32string_view text) {
  canvas.Font = font;
  canvas.Brush.Color = face;
  canvas.TextOut(x, r.Top + (r.Height() - canvas.TextHeight({})) / 2, text);
}

}  // namespace

RecorderButton::RecorderButton(ControlSurface& surface, std::vector<const RecorderButton*>& onPanel)
    : RecorderControl(surface), onPanel_(onPanel) {
  onPanel_.push_back(this);
}

RecorderButton::~RecorderButton() {
  std::erase(onPanel_, this);
}

void RecorderButton::SetCaption(const std::string& text) {
  caption_ = DecodeUtf8(text);
  surface_.ControlsChanged();
}

void RecorderButton::Draw(TCanvas& canvas, const TFont& font, backend::Point origin) const {
  const TRect r = Moved(Where(), origin);
  Fill(canvas, clBtnFace, r);
  Edge(canvas, r, kHighlight, kDarkShadow);
  Edge(canvas, Inset(r, 1), clBtnFace, kShadow);
  canvas.Font = font;
  const int x = r.Left + (r.Width() - canvas.TextWidth(caption_)) / 2;
  Caption(canvas, font, clBtnFace, x, r, caption_);
}

void RecorderPanel::SetColor(TColor color) {
  color_ = color;
  surface_.ControlsChanged();
}

std::unique_ptr<backend::NativeButton> RecorderPanel::CreateButton(
    std::function<void()> /*clicked*/) {
  return std::make_unique<RecorderButton>(surface_, buttons_);
}

void RecorderPanel::Draw(TCanvas& canvas, const TFont& font, backend::Point origin) const {
  const TRect r = Moved(Where(), origin);
  Fill(canvas, color_, r);
  Edge(canvas, r, kHighlight, kShadow);
  for (const RecorderButton* button : buttons_)
    button->Draw(canvas, font, {r.Left, r.Top});
}

void RecorderStatusBar::SetFields(const std::vector<backend::StatusField>& fields) {
  fields_.clear();
  for (const backend::StatusField& field : fields)
    fields_.push_back({field.Width, DecodeUtf8(field.Text)});
  surface_.ControlsChanged();
}

// The fields stand side by side from the left, each a sunken box two pixels
// below the bar's top edge.
void RecorderStatusBar::Draw(TCanvas& canvas, const TFont& font, backend::Point origin) const {
  const TRect r = Moved(Where(), origin);
  Fill(canvas, clBtnFace, r);
  int left = r.Left;
  for (const DrawnField& field : fields_) {
    const TRect box{left, r.Top + 2, std::min(left + field.Width - 2, r.Right), r.Bottom};
    Edge(canvas, box, kShadow, kHighlight);
    Caption(canvas, font, clBtnFace, box.Left + 3, box, field.Text);
    left += field.Width;
  }
}
