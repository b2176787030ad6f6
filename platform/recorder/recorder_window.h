#pragma once

#include <optional>
#include <vector>

#include "core/canvas.h"
#include "core/glyph_source.h"
#include "core/pixel_buffer.h"
#include "forms/backend.h"
#include "recorder/recorder_controls.h"

// The main window as a recording sees it: a client area of a fixed size, as
// if maximised on a screen that size with no frame, that never receives
// input. What the window would put on the screen goes into the frame instead:
// the form's retained pixels where they changed, and over them the panel, its
// buttons and the status bar, drawn by the recorder.
class RecorderWindow : public backend::Window, private ControlSurface {
 public:
  RecorderWindow(backend::WindowListener& listener, backend::Size client, GlyphSource& glyphs);
  ~RecorderWindow() override;

  // Runs the screen updates the form has asked for, then brings the frame up
  // to date with what the screen would show.
  void UpdateFrame();
  const PixelBuffer& Frame() const { return frame_; }
  // Where the frame was drawn into since the last ForgetChanged.
  const std::vector<TRect>& Changed() const { return frame_.Touched(); }
  void ForgetChanged() { frame_.ForgetTouched(); }
  // The smallest client area the form asked for, when it is larger than the
  // recording's.
  std::optional<backend::Size> TooSmallFor() const { return tooSmallFor_; }

  void SetCaption(const std::string& text) override;
  backend::Point Position() const override { return {}; }
  void Move(backend::Point position) override;
  backend::Size ClientSize() const override { return client_; }
  void Resize(backend::Size client) override;
  backend::Size FrameSize() const override { return {}; }
  void SetMinimumClientSize(backend::Size minimum) override;
  double Scale() const override { return 1.0; }
  void Show(backend::WindowState state) override;
  bool IsVisible() const override { return shown_; }
  backend::WindowState State() const override { return state_; }
  void SetState(backend::WindowState state) override;
  void Close() override;
  void SetControlFont(const TFont& font) override;
  void ShowPixels(const PixelBuffer& pixels) override;
  void Flush(const TRect& area) override;
  void FlushNow(const std::vector<TRect>& areas) override;
  std::unique_ptr<backend::NativePanel> CreatePanel() override;
  std::unique_ptr<backend::NativeStatusBar> CreateStatusBar() override;
  void SetClientAccessibility(const std::string& name,
                              std::function<std::string()> describe) override;
  void ClientDescriptionChanged() override;
  void Announce(const std::string& text) override;

 private:
  bool Shown() const override { return shown_; }
  void ControlsChanged() override { controlsChanged_ = true; }
  void ScreenUpdate(const std::vector<TRect>& areas);
  void CopyFromPixels(const TRect& area);
  void DrawControls();

  backend::WindowListener& listener_;
  const backend::Size client_;
  const PixelBuffer* pixels_ = nullptr;
  PixelBuffer frame_;
  TCanvas canvas_;
  TFont font_;
  std::vector<const DrawnControl*> controls_;
  std::vector<TRect> pending_;
  std::vector<TRect> updating_;
  std::optional<backend::Size> tooSmallFor_;
  backend::WindowState state_ = backend::WindowState::Normal;
  bool shown_ = false;
  bool inUpdate_ = false;
  bool controlsChanged_ = true;
};
