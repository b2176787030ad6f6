#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/backend.h"
#include "web/web_glyph_source.h"

class WebWindow;

// The browser as window system: the page holds one window (the form that
// fills it), its controls as page elements, timers, a modal message box and
// the browser's fonts. Its event loop is the browser's own.
class WebBackend final : public backend::Backend {
 public:
  // Gives the drawing core the page's system colours.
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  std::unique_ptr<backend::Window> CreateWindow(backend::WindowListener& listener) override;
  std::unique_ptr<backend::RepeatingTimer> CreateTimer(std::function<void()> tick) override;
  void ChainTabOrder(const std::vector<backend::NativeControl*>& inOrder) override;
  void ShowMessage(const std::string& caption, const std::string& text,
                   std::function<void()> closed) override;
  GlyphSource& Glyphs() override { return glyphs_; }
  TPixelFormat PixelFormat() const override { return TPixelFormat::Rgba32; }
  bool RunEventLoop() override { return false; }
  void ProcessEvents() override;

  // The page reports that the user closed the message box.
  void MessageClosed();

 private:
  WebWindow* window_ = nullptr;
  WebGlyphSource glyphs_;
  // Called once the message box that is open has been closed.
  std::function<void()> messageClosed_;
};
