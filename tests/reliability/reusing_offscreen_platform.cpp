// Qt's offscreen window system, with window images whose memory is kept from
// one size to the next and from one window to the next.
//
// The offscreen platform gives a window a fresh image at every size it takes.
// Under AddressSanitizer each image is new memory from the system, faulted in
// page by page as it is first drawn, and a fuzzing run that resizes, restores
// and recreates the main window thousands of times spent more time there than
// in all its drawing. Here an image that has to grow takes memory a window
// gave up, or new memory of the size it needs; an image that shrinks stays in
// its memory. Everything else (windows, screens, fonts, events) is the
// offscreen platform's own, which this one loads and hands on to.
//
// What a window shows is not recorded for grabbing the screen: the fuzzer
// checks the program's own pixels, not what Qt shows of them.

#include "reusing_offscreen_platform.h"

#include <QtGui/qpa/qplatformbackingstore.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qpa/qplatformintegrationfactory_p.h>
#include <QtGui/qpa/qplatformintegrationplugin.h>
#include <QtGui/qpa/qplatformscreen.h>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtPlugin>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr char kKey[] = "offscreen-reusing";

// Memory for window images: what windows gave up, handed to the next image
// that fits in it.
struct ImageMemory {
  std::unique_ptr<uchar[]> Bytes;
  qsizetype Size = 0;
};

std::vector<ImageMemory>& SpareMemory() {
  static std::vector<ImageMemory> spare;
  return spare;
}

void GiveUp(ImageMemory memory) {
  if (memory.Size > 0) SpareMemory().push_back(std::move(memory));
}

// The smallest spare memory of at least `size` bytes, else new memory of
// exactly that size.
ImageMemory MemoryOf(qsizetype size) {
  std::vector<ImageMemory>& spare = SpareMemory();
  auto best = spare.end();
  for (auto it = spare.begin(); it != spare.end(); ++it) {
    if (it->Size >= size && (best == spare.end() || it->Size < best->Size)) best = it;
  }
  if (best == spare.end()) return ImageMemory{std::make_unique_for_overwrite<uchar[]>(size), size};
  ImageMemory memory = std::move(*best);
  spare.erase(best);
  return memory;
}

class ReusingBackingStore final : public QPlatformBackingStore {
 public:
  explicit ReusingBackingStore(QWindow* window) : QPlatformBackingStore(window) {}
  ~ReusingBackingStore() override { GiveUp(std::move(memory_)); }
  ReusingBackingStore(const ReusingBackingStore&) = delete;
  ReusingBackingStore& operator=(const ReusingBackingStore&) = delete;

  QPaintDevice* paintDevice() override { return &image_; }
  QImage toImage() const override { return image_; }
  void flush(QWindow* /*window*/, const QRegion& /*region*/, const QPoint& /*offset*/) override {}

  // The window's format, as the offscreen platform chooses it: with alpha
  // where the window asks for it, else the screen's.
  void resize(const QSize& size, const QRegion& /*staticContents*/) override {
    const QImage::Format format = window()->format().hasAlpha()
                                      ? QImage::Format_ARGB32_Premultiplied
                                      : QGuiApplication::primaryScreen()->handle()->format();
    if (image_.size() == size && image_.format() == format) return;
    const qsizetype bytesPerLine =
        qsizetype{size.width()} * QImage::toPixelFormat(format).bitsPerPixel() / 8;
    const qsizetype bytes = bytesPerLine * size.height();
    if (bytes > memory_.Size) {
      GiveUp(std::move(memory_));
      memory_ = MemoryOf(bytes);
    }
    image_ = QImage(memory_.Bytes.get(), size.width(), size.height(), bytesPerLine, format);
  }

  // A window with alpha starts each paint from transparent pixels.
  void beginPaint(const QRegion& region) override {
    if (!image_.hasAlphaChannel()) return;
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : region)
      painter.fillRect(rect, Qt::transparent);
  }

 private:
  ImageMemory memory_;
  QImage image_;
};

// The offscreen platform, with the backing stores above.
class ReusingIntegration final : public QPlatformIntegration {
 public:
  explicit ReusingIntegration(std::unique_ptr<QPlatformIntegration> offscreen)
      : offscreen_(std::move(offscreen)) {}

  QPlatformBackingStore* createPlatformBackingStore(QWindow* window) const override {
    return new ReusingBackingStore(window);
  }

  bool hasCapability(Capability cap) const override { return offscreen_->hasCapability(cap); }
  QPlatformPixmap* createPlatformPixmap(QPlatformPixmap::PixelType type) const override {
    return offscreen_->createPlatformPixmap(type);
  }
  QPlatformWindow* createPlatformWindow(QWindow* window) const override {
    return offscreen_->createPlatformWindow(window);
  }
  QPlatformOpenGLContext* createPlatformOpenGLContext(QOpenGLContext* context) const override {
    return offscreen_->createPlatformOpenGLContext(context);
  }
  QPlatformOffscreenSurface* createPlatformOffscreenSurface(
      QOffscreenSurface* surface) const override {
    return offscreen_->createPlatformOffscreenSurface(surface);
  }
  QAbstractEventDispatcher* createEventDispatcher() const override {
    return offscreen_->createEventDispatcher();
  }
  void initialize() override { offscreen_->initialize(); }
  void destroy() override { offscreen_->destroy(); }
  QPlatformFontDatabase* fontDatabase() const override { return offscreen_->fontDatabase(); }
  QPlatformClipboard* clipboard() const override { return offscreen_->clipboard(); }
  QPlatformDrag* drag() const override { return offscreen_->drag(); }
  QPlatformInputContext* inputContext() const override { return offscreen_->inputContext(); }
  QPlatformAccessibility* accessibility() const override { return offscreen_->accessibility(); }
  QPlatformNativeInterface* nativeInterface() const override {
    return offscreen_->nativeInterface();
  }
  QPlatformServices* services() const override { return offscreen_->services(); }
  QVariant styleHint(StyleHint hint) const override { return offscreen_->styleHint(hint); }
  QStringList themeNames() const override { return offscreen_->themeNames(); }
  QPlatformTheme* createPlatformTheme(const QString& name) const override {
    return offscreen_->createPlatformTheme(name);
  }

 private:
  std::unique_ptr<QPlatformIntegration> offscreen_;
};

}  // namespace

class ReusingOffscreenPlugin final : public QPlatformIntegrationPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QPlatformIntegrationFactoryInterface_iid FILE
                    "reusing_offscreen_platform.json")

 public:
  QPlatformIntegration* create(const QString& key, const QStringList& parameters, int& argc,
                               char** argv) override {
    if (key.compare(QLatin1String(kKey), Qt::CaseInsensitive) != 0) return nullptr;
    std::unique_ptr<QPlatformIntegration> offscreen(
        QPlatformIntegrationFactory::create(QStringLiteral("offscreen"), parameters, argc, argv));
    if (!offscreen) return nullptr;
    return new ReusingIntegration(std::move(offscreen));
  }
};

Q_IMPORT_PLUGIN(ReusingOffscreenPlugin)

namespace testing_support {

void UseReusingOffscreenPlatform() {
  setenv("QT_QPA_PLATFORM", kKey, /*overwrite=*/1);
}

}  // namespace testing_support

#include "reusing_offscreen_platform.moc"
