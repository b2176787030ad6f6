/*
 * Puts a form's properties in front of the FormWidget it owns. Geometry, colour, state and input
 * are read from the widget and written to it, so no second copy can drift; caption and font are
 * also kept here. Outer sizes go through the client sizes, less the frame.
 */
#include "platform/form.h"

#include "platform/font_face.h"
#include "platform/form_widget.h"

TSizeConstraints::TSizeConstraints(std::function<void()> changed)
    : MinWidth([this] { return minWidth_; },
               [this](int value) {
                 if (value == minWidth_) return;
                 minWidth_ = value;
                 // Called after the value is stored, since the form's callback reads both minimums
                 // back through the properties.
                 changed_();
               }),
      MinHeight([this] { return minHeight_; },
                [this](int value) {
                  if (value == minHeight_) return;
                  minHeight_ = value;
                  changed_();
                }),
      changed_(std::move(changed)) {}

// The widget comes first because the canvas draws into its buffer. With a frame 8 wide, Width =
// 300 makes the client area 292; while the frame still counts as 0, it makes it 300.
TForm::TForm()
    : widget_(std::make_unique<FormWidget>(*this)),
      canvas_(std::make_unique<TCanvas>(widget_->Buffer())),
      Caption([this] { return caption_; },
              [this](const std::string& text) {
                caption_ = text;
                widget_->setWindowTitle(FromAnsi(text));
              }),
      Left([this] { return widget_->x(); }, [this](int x) { widget_->move(x, widget_->y()); }),
      Top([this] { return widget_->y(); }, [this](int y) { widget_->move(widget_->x(), y); }),
      Width([this] { return widget_->width() + widget_->FrameSize().width(); },
            [this](int width) { ClientWidth = width - widget_->FrameSize().width(); }),
      Height([this] { return widget_->height() + widget_->FrameSize().height(); },
             [this](int height) { ClientHeight = height - widget_->FrameSize().height(); }),
      ClientWidth([this] { return widget_->width(); },
                  [this](int width) { widget_->resize(width, widget_->height()); }),
      ClientHeight([this] { return widget_->height(); },
                   [this](int height) { widget_->resize(widget_->width(), height); }),
      Constraints([this] {
        widget_->SetMinimumOuterSize(QSize(Constraints.MinWidth, Constraints.MinHeight));
      }),
      Color([this] { return widget_->Color(); },
            [this](TColor color) { widget_->SetColor(color); }),
      Enabled([this] { return widget_->InputEnabled(); },
              [this](bool enabled) { widget_->SetInputEnabled(enabled); }),
      WindowState([this] { return widget_->State(); },
                  [this](TWindowState state) { widget_->SetState(state); }),
      Font([this] { return font_; },
           [this](const TFont& font) {
             font_ = font;
             widget_->setFont(QFontFor(font));
           }),
      Canvas(canvas_.get()) {}

// This body runs before any member is destroyed, so the widget and canvas still exist while the
// components go.
TForm::~TForm() {
  // Children go before their parents: the last component created first.
  while (!components_.empty())
    components_.pop_back();
}

// A WindowState set while hidden takes effect here.
void TForm::Show() {
  widget_->ShowInState();
}
void TForm::Close() {
  widget_->close();
}
bool TForm::Visible() const {
  return widget_->isVisible();
}
// A valid size given here replaces the measured frame in Width, Height and the minimum size.
void TForm::AssumeFrame(int width, int height) {
  widget_->AssumeFrame(QSize(width, height));
}
// The form keeps ownership; the pointer dies with it.
QWidget* TForm::Handle() const {
  return widget_.get();
}
