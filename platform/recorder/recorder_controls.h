#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "forms/backend.h"

// What the recorder's controls draw on and tell of their changes: the frame
// being made, with its control font. Implemented by the recorder's window.
class ControlSurface {
 public:
  virtual ~ControlSurface() = default;
  virtual bool Shown() const = 0;
  // A control looks otherwise now, or stands elsewhere.
  virtual void ControlsChanged() = 0;
};

// A control that the recorder draws into the frame itself, in the classic
// flat three-dimensional look, with no window system's style or theme: the
// same on every machine.
class DrawnControl {
 public:
  virtual ~DrawnControl() = default;
  // Draws the control with its top-left corner at its bounds' place, moved
  // by `origin` (its parent's place in the client area).
  virtual void Draw(TCanvas& canvas, const TFont& font, backend::Point origin) const = 0;
  virtual TRect Where() const = 0;
};

template <class Native>
class RecorderControl : public Native, public DrawnControl {
 public:
  explicit RecorderControl(ControlSurface& surface) : surface_(surface) {}

  TRect Bounds() const override { return bounds_; }
  void SetBounds(const TRect& bounds) override {
    bounds_ = bounds;
    surface_.ControlsChanged();
  }
  bool IsVisible() const override { return surface_.Shown(); }
  void Repaint() override { surface_.ControlsChanged(); }
  // A picture has no tooltips and no screen reader.
  void SetDescription(const std::string& /*text*/) override {}
  TRect Where() const override { return bounds_; }

 protected:
  ControlSurface& surface_;

 private:
  TRect bounds_;
};

// A button on a panel; it stands on its panel's list for its life.
class RecorderButton final : public RecorderControl<backend::NativeButton> {
 public:
  RecorderButton(ControlSurface& surface, std::vector<const RecorderButton*>& onPanel);
  ~RecorderButton() override;
  RecorderButton(const RecorderButton&) = delete;
  RecorderButton& operator=(const RecorderButton&) = delete;
  void SetCaption(const std::string& text) override;
  void Draw(TCanvas& canvas, const TFont& font, backend::Point origin) const override;

 private:
  std::vector<const RecorderButton*>& onPanel_;
  std::u32string caption_;
};

class RecorderPanel : public RecorderControl<backend::NativePanel> {
 public:
  using RecorderControl::RecorderControl;
  void SetColor(TColor color) override;
  // No user presses a recorded button.
  std::unique_ptr<backend::NativeButton> CreateButton(std::function<void()> clicked) override;
  void Draw(TCanvas& canvas, const TFont& font, backend::Point origin) const override;

 private:
  TColor color_ = clBtnFace;
  std::vector<const RecorderButton*> buttons_;
};

class RecorderStatusBar : public RecorderControl<backend::NativeStatusBar> {
 public:
  using RecorderControl::RecorderControl;
  void SetFields(const std::vector<backend::StatusField>& fields) override;
  void Draw(TCanvas& canvas, const TFont& font, backend::Point origin) const override;

 private:
  // A field with its text as code points.
  struct DrawnField {
    int Width = 0;
    std::u32string Text;
  };
  std::vector<DrawnField> fields_;
};
