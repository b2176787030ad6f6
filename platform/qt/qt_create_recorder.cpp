#include <QGuiApplication>
#include <cstdio>

#include "qt/qt_glyph_source.h"
#include "recorder/recorder_backend.h"

namespace {

// Qt's notes about its own set-up (where it keeps run-time files, say) are
// of no use to a recording's user, whose standard error stream carries only
// the program's own sentences; only a fatal one is passed on.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Keeps Qt quiet for as long as it lives.
class QuietQt {
 public:
  QuietQt() : previous_(qInstallMessageHandler(KeepQtQuiet)) {}
  ~QuietQt() { qInstallMessageHandler(previous_); }
  QuietQt(const QuietQt&) = delete;
  QuietQt& operator=(const QuietQt&) = delete;

 private:
  QtMessageHandler previous_;
};

// Qt on its offscreen platform, started for nothing but the glyphs: a
// recording opens no window and needs no display.
class OffscreenGlyphs final : public GlyphSource {
 public:
  OffscreenGlyphs() : qt_(argc_, argv_) {}

  FaceMetrics Metrics(const std::string& faceName, int pixelSize) override {
    return glyphs_.Metrics(faceName, pixelSize);
  }
  GlyphImage Glyph(const std::string& faceName, int pixelSize, double devicePixelRatio,
                   char32_t codePoint) override {
    return glyphs_.Glyph(faceName, pixelSize, devicePixelRatio, codePoint);
  }

 private:
  // Qt keeps the command line it is given for as long as it runs.
  char name_[9] = "quorvant";
  char option_[10] = "-platform";
  char platform_[10] = "offscreen";
  int argc_ = 3;
  char* argv_[4] = {name_, option_, platform_, nullptr};
  QuietQt quiet_;
  QGuiApplication qt_;
  QtGlyphSource glyphs_;
};

}  // namespace

std::unique_ptr<backend::Recorder> backend::CreateRecorder(const RecordSettings& settings) {
  return std::make_unique<RecorderBackend>(settings,
                                           [] { return std::make_unique<OffscreenGlyphs>(); });
}
