#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/glyph_source.h"
#include "forms/backend.h"
#include "recorder/aside_file.h"

class RecorderWindow;
class RecorderTimer;

// No window system at all: the main window's client area becomes the frames of
// an animated picture. Time is the recorder's own: it moves on in steps of
// one frame, and the timers that are due tick one after the other at once,
// so a run is recorded as fast as it can be drawn and encoded, the same on
// every machine.
class RecorderBackend final : public backend::Recorder {
 public:
  // Makes the aside file first, so that a path that cannot be written is
  // refused before the glyphs' window system is started by `makeGlyphs`.
  RecorderBackend(const backend::RecordSettings& settings,
                  const std::function<std::unique_ptr<GlyphSource>()>& makeGlyphs);
  ~RecorderBackend() override;

  void Record(const std::function<void()>& start, const std::function<bool()>& finished,
              const std::function<void(int frames)>& progress) override;

  std::unique_ptr<backend::Window> CreateWindow(backend::WindowListener& listener) override;
  std::unique_ptr<backend::RepeatingTimer> CreateTimer(std::function<void()> tick) override;
  void ChainTabOrder(const std::vector<backend::NativeControl*>& inOrder) override;
  void ShowMessage(const std::string& caption, const std::string& text,
                   std::function<void()> closed) override;
  GlyphSource& Glyphs() override { return *glyphs_; }
  TPixelFormat PixelFormat() const override { return TPixelFormat::Xrgb32; }
  bool RunEventLoop() override { return true; }
  void ProcessEvents() override;

  // Milliseconds of the recorder's time since it began.
  long long Now() const { return now_; }
  // The timers that exist, each on this list for its life.
  std::vector<RecorderTimer*>& Timers() { return timers_; }

 private:
  // Moves the time on to `until`, ticking each timer that falls due on the
  // way at its moment, the earliest first.
  void RunTimers(long long until);
  void CheckNoError() const;
  RecorderWindow& Window() const;

  backend::RecordSettings settings_;
  AsideFile file_;
  std::unique_ptr<GlyphSource> glyphs_;
  std::vector<RecorderWindow*> windows_;
  std::vector<RecorderTimer*> timers_;
  std::vector<std::string> errors_;
  long long now_ = 0;
};
