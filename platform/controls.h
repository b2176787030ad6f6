#pragma once

#include <memory>
#include <string>
#include <vector>

#include "color.h"
#include "object.h"
#include "property.h"

class QWidget;
class TForm;
class StatusBarWidget;

// A control with an on-screen window of its own, placed in its parent's client
// coordinates. The control owns its window.
class TWinControl : public TObject {
 public:
  ~TWinControl() override;

  Property<int> Left;
  Property<int> Top;
  Property<int> Width;
  Property<int> Height;
  // The position of the control in the tab order among its siblings.
  Property<int> TabOrder;

  void Repaint();
  bool Visible() const;
  QWidget* Handle() const { return widget_; }

 protected:
  explicit TWinControl(QWidget* widget);

 private:
  QWidget* widget_;
  int tabOrder_ = 0;
};

// A raised, coloured panel that holds other controls.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TForm& parent);
  Property<TColor> Color;

 private:
  TColor color_ = clBtnFace;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TPanel& parent);
  Property<std::string> Caption;
  TNotifyEvent OnClick;

 private:
  std::string caption_;
};

class TStatusBar;

// One panel of a status bar: a sunken field of a given width with a line of
// Windows-1252 text.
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

  // The panels as they are to be shown: (width, text in Windows-1252).
  std::vector<std::pair<int, std::string>> PanelContents() const;
  void PanelsChanged();
};
