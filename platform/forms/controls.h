#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/object.h"
#include "core/property.h"
#include "forms/backend.h"

class TForm;

// A control with an on-screen presence of its own, placed in its parent's
// client coordinates.
class TWinControl : public TObject {
 public:
  ~TWinControl() override;

  Property<int> Left;
  Property<int> Top;
  Property<int> Width;
  Property<int> Height;
  // The position of the control in the tab order among its siblings: Tab
  // moves from lower to higher, and between equal ones in the order they were
  // given.
  Property<int> TabOrder;
  // A line about the control that its tooltip shows and assistive technology
  // reads beside its caption, in UTF-8; empty for none.
  Property<std::string> Hint;

  void Repaint();
  bool Visible() const;
  backend::NativeControl& Native() const { return *native_; }

 protected:
  // `siblings` lists the controls on the same parent; the control enters it
  // for its life.
  TWinControl(std::unique_ptr<backend::NativeControl> native, std::vector<TWinControl*>& siblings);

 private:
  void SetBounds(int left, int top, int width, int height);
  void ChainSiblings() const;

  std::unique_ptr<backend::NativeControl> native_;
  std::vector<TWinControl*>& siblings_;
  int tabOrder_ = 0;
  bool tabOrderSet_ = false;
  std::string hint_;
};

// A raised, coloured panel that holds other controls.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TForm& parent);
  Property<TColor> Color;

  backend::NativePanel& NativePanel() const { return panel_; }
  std::vector<TWinControl*>& Controls() { return controls_; }
  TForm& Form() const { return form_; }

 private:
  TForm& form_;
  backend::NativePanel& panel_;
  std::vector<TWinControl*> controls_;
  TColor color_ = clBtnFace;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TPanel& parent);
  Property<std::string> Caption;
  TNotifyEvent OnClick;

  backend::NativeButton& NativeButton() const { return button_; }

 private:
  void Clicked();

  TForm& form_;
  backend::NativeButton& button_;
  std::string caption_;
};

class TStatusBar;

// One panel of a status bar: a sunken field of a given width with a line of
// UTF-8 text.
class TStatusPanel {
 public:
  explicit TStatusPanel(TStatusBar& bar);
  TStatusPanel(const TStatusPanel&) = delete;
  TStatusPanel& operator=(const TStatusPanel&) = delete;

  Property<std::string> Text;
  Property<int> Width;

 private:
  TStatusBar& bar_;
  std::string text_;
  int width_ = 50;
};

class TStatusPanels {
 public:
  explicit TStatusPanels(TStatusBar& bar) : bar_(bar) {}
  TStatusPanel& Add();
  // The panel at `index`; one outside the list raises EListError.
  TStatusPanel& operator[](int index) const;
  int Count() const { return static_cast<int>(panels_.size()); }

 private:
  TStatusBar& bar_;
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

// A bar along the bottom edge of the form's client area, 19 pixels high and as
// wide as the client area, showing its panels from the left.
class TStatusBar : public TWinControl {
 public:
  static constexpr int kHeight = 19;

  explicit TStatusBar(TForm& parent);
  TStatusPanels Panels{*this};

  void PanelsChanged();

 private:
  backend::NativeStatusBar& bar_;
};
