/*
 * Wraps the backend's native controls in objects whose properties act when assigned: a setter
 * stores the value where the native side does not hold it, then passes it on. Each control enters
 * its parent's list of siblings, which serves the tab order and the form's alignment. Presses
 * travel the other way, from the native button through the application to OnClick. Status panels
 * have no native control of their own; their bar sends them as one list.
 */
#include "forms/controls.h"

#include <algorithm>

#include "core/exception.h"
#include "forms/application.h"
#include "forms/form.h"

// The accessors use native_, which is initialised after the properties, so no property may be read
// or set before the constructor's body. Each position setter rereads the other three values: with
// Left 10 and Width 75, setting Left to 20 moves the right edge from 85 to 95.
TWinControl::TWinControl(std::unique_ptr<backend::NativeControl> native,
                         std::vector<TWinControl*>& siblings)
    : Left([this] { return native_->Bounds().Left; },
           [this](int x) { SetBounds(x, Top, Width, Height); }),
      Top([this] { return native_->Bounds().Top; },
          [this](int y) { SetBounds(Left, y, Width, Height); }),
      Width([this] { return native_->Bounds().Width(); },
            [this](int width) { SetBounds(Left, Top, width, Height); }),
      Height([this] { return native_->Bounds().Height(); },
             [this](int height) { SetBounds(Left, Top, Width, height); }),
      TabOrder([this] { return tabOrder_; },
               [this](int order) {
                 tabOrder_ = order;
                 // Tells a place given as 0 from none given: both read as 0, but only the first
                 // joins the tab chain.
                 tabOrderSet_ = true;
                 ChainSiblings();
               }),
      Hint([this] { return hint_; },
           [this](const std::string& hint) {
             if (hint == hint_) return;
             hint_ = hint;
             native_->SetDescription(hint);
           }),
      native_(std::move(native)),
      siblings_(siblings) {
  siblings_.push_back(this);
}

TWinControl::~TWinControl() {
  // Keeps ChainSiblings from reaching a dead control. The list must still exist here, so a button
  // has to be destroyed before its panel.
  std::erase(siblings_, this);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  native_->SetBounds({left, top, left + width, top + height});
}

// Tab walks the siblings that were given a place in the tab order, by that place.
void TWinControl::ChainSiblings() const {
  std::vector<TWinControl*> ordered;
  std::copy_if(siblings_.begin(), siblings_.end(), std::back_inserter(ordered),
               [](const TWinControl* sibling) { return sibling->tabOrderSet_; });
  // Siblings stand in order of creation, and the stable sort keeps that among equals: A, B and C
  // with places 2, 1 and 1 give B, C, A.
  std::stable_sort(ordered.begin(), ordered.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->tabOrder_ < b->tabOrder_;
  });
  std::vector<backend::NativeControl*> chain;
  for (const TWinControl* control : ordered)
    chain.push_back(control->native_.get());
  Application.Backend().ChainTabOrder(chain);
}

void TWinControl::Repaint() {
  native_->Repaint();
}
bool TWinControl::Visible() const {
  return native_->IsVisible();
}

TPanel::TPanel(TForm& parent)
    : TWinControl(parent.Native().CreatePanel(), parent.Controls()),
      Color([this] { return color_; },
            [this](TColor color) {
              // The colour is kept as assigned, so it reads back the same; only the native panel
              // gets the converted RGB value.
              color_ = color;
              panel_.SetColor(ColorToRGB(color));
            }),
      form_(parent),
      panel_(static_cast<backend::NativePanel&>(Native())) {
  // color_ already holds this value; assigning it through the property is what sends it to the
  // native panel.
  Color = clBtnFace;
}

TButton::TButton(TPanel& parent)
    : TWinControl(parent.NativePanel().CreateButton([this] { Clicked(); }), parent.Controls()),
      Caption([this] { return caption_; },
              [this](const std::string& caption) {
                caption_ = caption;
                button_.SetCaption(caption);
              }),
      form_(parent.Form()),
      button_(static_cast<backend::NativeButton&>(Native())) {}

// However the button was pressed (mouse, keyboard, a screen reader's press
// action), a press the form does not take now is dropped, not kept.
void TButton::Clicked() {
  if (!form_.TakesInput()) return;
  // Input is checked at the press, but OnClick only when the delivery runs, so the handler set at
  // that moment is the one called.
  Application.Deliver(this, [this] {
    if (OnClick) OnClick(this);
  });
}

TStatusPanel::TStatusPanel(TStatusBar& bar)
    : Text([this] { return text_; },
           [this](const std::string& text) {
             if (text == text_) return;
             text_ = text;
             bar_.PanelsChanged();
           }),
      Width([this] { return width_; },
            [this](int width) {
              if (width == width_) return;
              width_ = width;
              bar_.PanelsChanged();
            }),
      bar_(bar) {}

TStatusPanel& TStatusPanels::Add() {
  // Panels are held by pointer so that references returned earlier stay valid when the vector
  // grows.
  panels_.push_back(std::make_unique<TStatusPanel>(bar_));
  bar_.PanelsChanged();
  return *panels_.back();
}

TStatusPanel& TStatusPanels::operator[](int index) const {
  // Must come before the cast, which would turn -1 into a huge index.
  CheckListIndex(index, Count());
  return *panels_[static_cast<std::size_t>(index)];
}

TStatusBar::TStatusBar(TForm& parent)
    : TWinControl(parent.Native().CreateStatusBar(), parent.Controls()),
      bar_(static_cast<backend::NativeStatusBar&>(Native())) {
  // Has to follow the base constructor, which lists the bar among the form's controls: alignment
  // skips a control not found there.
  parent.AlignBottom(*this, kHeight);
}

// Sends the complete list after each change. Add sends a new panel as width 50 with no text;
// setting its Text and then its Width sends the list twice more.
void TStatusBar::PanelsChanged() {
  std::vector<backend::StatusField> fields;
  for (int i = 0; i < Panels.Count(); ++i)
    fields.push_back({Panels[i].Width, Panels[i].Text()});
  bar_.SetFields(fields);
}
