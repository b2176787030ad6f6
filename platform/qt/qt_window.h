#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <string>

#include "forms/backend.h"

// A form's top-level window on Qt Widgets. It shows the pixels it is given,
// and reports resizes, moves, shows, state and scale changes and screen updates
// to its listener; user input to it or its children is dropped while the
// listener refuses it.
class QtWindow : public QWidget, public backend::Window {
 public:
  // Sizes the controls' text as the canvas sizes text with `glyphs`.
  QtWindow(backend::WindowListener& listener, GlyphSource& glyphs);
  ~QtWindow() override;

  void SetCaption(const std::string& text) override;
  backend::Point Position() const override;
  void Move(backend::Point position) override;
  backend::Size ClientSize() const override;
  void Resize(backend::Size client) override;
  backend::Size FrameSize() const override;
  void SetMinimumClientSize(backend::Size minimum) override;
  double Scale() const override;
  void Show(backend::WindowState state) override;
  bool IsVisible() const override;
  backend::WindowState State() const override;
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

  // What assistive technology reads of the client area.
  QString ClientName() const { return clientName_; }
  QString ClientDescription() const;

 protected:
  backend::WindowListener& Listener() const { return listener_; }

  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReportDescriptionChanged();
  void ShowBackground();
  QRect UpdateRect(const TRect& area) const;
  bool CopyToBackingStore(QPainter& painter, const QRegion& region) const;
  QRect DeviceArea(const QRect& logical, QPoint offset) const;
  void CopyRows(QImage& store, const QRect& device, QPoint offset) const;

  backend::WindowListener& listener_;
  GlyphSource& glyphs_;
  const PixelBuffer* pixels_ = nullptr;
  // The pixels as Qt sees them, sharing their memory.
  QImage view_;
  double reportedScale_;
  // The area of the paint under way, kept so that painting allocates nothing
  // for it.
  std::vector<TRect> painting_;
  QString clientName_;
  std::function<std::string()> describe_;
};
