#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/region.h"
#include "forms/backend.h"

// The form's window in a page: the browser's viewport is its client area, at
// least as large as its minimum size (the page scrolls when the viewport is
// smaller). It has no frame and is always maximised. Its pixels are shown on
// the page's canvas at the device pixel ratio, copied there straight from the
// form's buffer (bytes red, green, blue, alpha, as the canvas takes them)
// before the browser's next frame.
class WebWindow final : public backend::Window {
 public:
  // Sizes the controls' text as the canvas sizes text with `glyphs`.
  WebWindow(backend::WindowListener& listener, GlyphSource& glyphs,
            std::function<void()> destroyed);
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  void SetCaption(const std::string& text) override;
  backend::Point Position() const override { return {}; }
  void Move(backend::Point /*position*/) override {}
  backend::Size ClientSize() const override { return client_; }
  void Resize(backend::Size client) override;
  backend::Size FrameSize() const override { return {}; }
  void SetMinimumClientSize(backend::Size minimum) override;
  double Scale() const override { return scale_; }
  void Show(backend::WindowState state) override;
  bool IsVisible() const override { return visible_; }
  backend::WindowState State() const override { return backend::WindowState::Maximized; }
  void SetState(backend::WindowState /*state*/) override {}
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

  backend::WindowListener& Listener() const { return listener_; }

  // What the page reports.
  void ViewportChanged();
  void ContentLost();
  // Before the browser's next frame: what was flushed goes to the canvas.
  void ScreenUpdate();

  // Whether a screen update is waiting for the next frame.
  bool UpdatePending() const { return frameRequested_; }

 private:
  TRect ClientRect() const { return {0, 0, client_.Width, client_.Height}; }
  void FollowViewport();
  void RequestFrame();
  void FitCanvas();
  void CopyToCanvas(const TRect& area);

  backend::WindowListener& listener_;
  GlyphSource& glyphs_;
  std::function<void()> destroyed_;
  backend::Size minimum_;
  backend::Size client_;
  double scale_ = 1.0;
  bool visible_ = false;
  bool frameRequested_ = false;
  const PixelBuffer* pixels_ = nullptr;
  // Flushed since the last screen update.
  PixelRegion pending_;
  // What the screen update under way copies.
  PixelRegion updating_;
  std::string clientName_;
  std::function<std::string()> describe_;
};
