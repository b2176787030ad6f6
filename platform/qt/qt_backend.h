#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "forms/backend.h"
#include "qt/qt_color.h"
#include "qt/qt_glyph_source.h"

// The window system as Qt 6 Widgets gives it, on whatever platform Qt runs
// (a desktop, or the offscreen platform in tests).
class QtBackend : public backend::Backend {
 public:
  // Takes Qt's own options out of `arguments`; ends the program through
  // `noDisplay` when Qt has no display to show windows on.
  QtBackend(std::vector<std::string>& arguments, backend::NoDisplayExit noDisplay);
  ~QtBackend() override;

  std::unique_ptr<backend::Window> CreateWindow(backend::WindowListener& listener) override;
  std::unique_ptr<backend::RepeatingTimer> CreateTimer(std::function<void()> tick) override;
  void ChainTabOrder(const std::vector<backend::NativeControl*>& inOrder) override;
  void ShowMessage(const std::string& caption, const std::string& text,
                   std::function<void()> closed) override;
  GlyphSource& Glyphs() override;
  TPixelFormat PixelFormat() const override { return TPixelFormat::Xrgb32; }
  bool RunEventLoop() override;
  void ProcessEvents() override;

 private:
  // Made and destroyed in this order: Qt keeps the command line, and the
  // others need Qt.
  std::vector<std::string> commandLine_;
  std::vector<char*> argv_;
  int argc_ = 0;
  std::unique_ptr<QApplication> qt_;
  // Qt's own words (the message box's button) in the user's language.
  QTranslator qtWords_;
  std::unique_ptr<SystemColorFollower> colors_;
  std::unique_ptr<QtGlyphSource> glyphs_;
  // The error box last opened, while it exists: it goes with the window it
  // was opened over, or when the next opens or Qt ends.
  QPointer<QMessageBox> message_;
};
