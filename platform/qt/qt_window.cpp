#include "qt/qt_window.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qt/font_face.h"
#include "qt/native_background.h"
#include "qt/qt_accessible.h"
#include "qt/qt_color.h"
#include "qt/qt_controls.h"
#include "qt/qt_geometry.h"

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

backend::WindowState StateOf(Qt::WindowStates states) {
  if (states.testFlag(Qt::WindowMinimized)) return backend::WindowState::Minimized;
  if (states.testFlag(Qt::WindowMaximized)) return backend::WindowState::Maximized;
  return backend::WindowState::Normal;
}

Qt::WindowStates QtStates(backend::WindowState state) {
  switch (state) {
    case backend::WindowState::Minimized:
      return Qt::WindowMinimized;
    case backend::WindowState::Maximized:
      return Qt::WindowMaximized;
    case backend::WindowState::Normal:
      break;
  }
  return Qt::WindowNoState;
}

// The device pixels of the buffer that show a logical area, and where they go
// in the widget's logical coordinates, so that the painter copies them one to
// one.
std::pair<QRectF, QRectF> Blit(const PixelBuffer& buffer, const QRect& area) {
  const TRect device = buffer.DeviceRect(FromQRect(area));
  const QRectF source(device.Left, device.Top, device.Width(), device.Height());
  const qreal ratio = buffer.DevicePixelRatio();
  return {QRectF(source.topLeft() / ratio, source.size() / ratio), source};
}

}  // namespace

QtWindow::QtWindow(backend::WindowListener& listener, GlyphSource& glyphs)
    : listener_(listener), glyphs_(glyphs), reportedScale_(devicePixelRatioF()) {
  // The pixels cover every point of the client area, so Qt need not clear
  // beneath them; and what the window shows stays valid when it grows.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_StaticContents);
  qApp->installEventFilter(this);
}

QtWindow::~QtWindow() {
  qApp->removeEventFilter(this);
}

void QtWindow::SetCaption(const std::string& text) {
  setWindowTitle(QString::fromStdString(text));
}

backend::Point QtWindow::Position() const {
  return {x(), y()};
}

void QtWindow::Move(backend::Point position) {
  move(position.X, position.Y);
}

backend::Size QtWindow::ClientSize() const {
  return FromQSize(size());
}

void QtWindow::Resize(backend::Size client) {
  resize(ToQSize(client));
}

backend::Size QtWindow::FrameSize() const {
  if (isWindow() && isVisible()) {
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) return FromQSize(frame);
  }
  return {};
}

// A top-level window that has to grow may not be sent a resize event of its
// own: Qt takes the new size at once and the window system confirms it later.
void QtWindow::SetMinimumClientSize(backend::Size minimum) {
  setMinimumSize(ToQSize(minimum));
  listener_.SizeChanged();
}

double QtWindow::Scale() const {
  return devicePixelRatioF();
}

void QtWindow::Show(backend::WindowState state) {
  SetState(state);
  show();
}

bool QtWindow::IsVisible() const {
  return isVisible();
}

backend::WindowState QtWindow::State() const {
  return StateOf(windowState());
}

void QtWindow::SetState(backend::WindowState state) {
  const Qt::WindowStates kept = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  setWindowState(kept | QtStates(state));
}

void QtWindow::Close() {
  close();
}

void QtWindow::SetControlFont(const TFont& font) {
  setFont(QFontFor(font, glyphs_));
}

// The old view is let go first: should the new one fail, the window shows
// nothing of the buffer rather than memory the buffer has given back. Where
// the window reaches past the pixels, it shows the colour their new pixels
// are filled with.
void QtWindow::ShowPixels(const PixelBuffer& pixels) {
  pixels_ = nullptr;
  view_ = QImage();
  view_ = QImage(reinterpret_cast<const uchar*>(pixels.Pixels()), pixels.DeviceWidth(),
                 pixels.DeviceHeight(), static_cast<qsizetype>(pixels.BytesPerRow()),
                 QImage::Format_RGB32);
  view_.setDevicePixelRatio(pixels.DevicePixelRatio());
  pixels_ = &pixels;
  ShowBackground();
}

void QtWindow::ShowBackground() {
  if (pixels_ != nullptr) SetNativeBackground(*this, ToQColor(pixels_->Fill()).rgb());
}

void QtWindow::Flush(const TRect& area) {
  update(UpdateRect(area));
}

// The area Qt is asked to update for a logical rectangle of the pixels. At a
// ratio that is not whole Qt rounds the area's edges to device pixels its own
// way, which can leave out a device row or column at an edge that the pixels'
// rule gives the rectangle; Qt would then not let it be copied. One logical
// pixel more all round covers it, and the copy takes only what was asked for
// and what lies between, which shows nothing stale.
QRect QtWindow::UpdateRect(const TRect& area) const {
  const QRect rect = ToQRect(area);
  const qreal ratio = devicePixelRatioF();
  if (ratio == std::floor(ratio)) return rect;
  return rect.adjusted(-1, -1, 1, 1) & this->rect();
}

// Painted at once rather than posted. Posting an update wakes the event loop
// with a system call, and on virtual machines where every system call empties
// the processor's cache of address translations, the copy after it looked up
// anew every page that the drawing had just used: about a quarter of a tick.
// Each area is painted on its own, so that no region is built on the heap at
// every tick (a steady tick flushes two or three areas). Qt cannot paint the
// window again from inside its own paint event (a change of scale is reported
// from there), so then the areas wait for the next update.
void QtWindow::FlushNow(const std::vector<TRect>& areas) {
  const bool painting = testAttribute(Qt::WA_WState_InPaintEvent);
  for (const TRect& area : areas) {
    if (painting) {
      update(UpdateRect(area));
    } else {
      repaint(UpdateRect(area));
    }
  }
}

std::unique_ptr<backend::NativePanel> QtWindow::CreatePanel() {
  return std::make_unique<QtPanel>(this);
}

std::unique_ptr<backend::NativeStatusBar> QtWindow::CreateStatusBar() {
  return std::make_unique<QtStatusBar>(this);
}

void QtWindow::SetClientAccessibility(const std::string& name,
                                      std::function<std::string()> describe) {
  clientName_ = QString::fromStdString(name);
  describe_ = std::move(describe);
}

QString QtWindow::ClientDescription() const {
  return describe_ ? QString::fromStdString(describe_()) : QString();
}

// Qt 6.8 and later tell a screen reader of each change of the description
// and announce the moments worth saying. Qt 6.4 has no announcements: there
// the description's change is reported only with what would be announced,
// the only words a screen reader gets of the machine, and never on an
// ordinary tick, where nothing is worth saying.
void QtWindow::ClientDescriptionChanged() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  ReportDescriptionChanged();
#endif
}

void QtWindow::Announce([[maybe_unused]] const std::string& text) {
  if (!QAccessible::isActive()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (QAccessibleInterface* client = ClientAreaOf(this)) {
    QAccessibleAnnouncementEvent event(client, QString::fromStdString(text));
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
  }
#else
  ReportDescriptionChanged();
#endif
}

// Only a screen reader that listens is told, so that the description is built
// when one reads it and never for nobody.
void QtWindow::ReportDescriptionChanged() {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* client = ClientAreaOf(this)) {
    QAccessibleEvent event(client, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void QtWindow::resizeEvent(QResizeEvent* /*event*/) {
  listener_.SizeChanged();
}

void QtWindow::moveEvent(QMoveEvent* /*event*/) {
  // The window manager's frame becomes known once the window is placed.
  listener_.FrameChanged();
}

// The native window exists from here on, not yet on the screen.
void QtWindow::showEvent(QShowEvent* event) {
  ShowBackground();
  if (!event->spontaneous()) listener_.Shown();
}

void QtWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    listener_.StateChanged(StateOf(static_cast<QWindowStateChangeEvent*>(event)->oldState()));
  }
  QWidget::changeEvent(event);
}

// A change of scale shows first in the screen update that follows it.
void QtWindow::paintEvent(QPaintEvent* event) {
  if (Scale() != reportedScale_) {
    reportedScale_ = Scale();
    listener_.ScaleChanged();
  }
  painting_.clear();
  for (const QRect& rect : event->region())
    painting_.push_back(FromQRect(rect));
  listener_.ScreenUpdate(painting_);
  if (pixels_ == nullptr) return;
  QPainter painter(this);
  if (CopyToBackingStore(painter, event->region())) return;
  for (const QRect& rect : event->region()) {
    const auto [target, source] = Blit(*pixels_, rect);
    painter.drawImage(target, view_, source);
  }
}

// The usual case made cheap: when the window's backing store is an image of
// the buffer's pixel layout at the buffer's scale, the buffer's rows are
// copied into it directly, within the area the painter may touch. The painter
// would do the same copy, but splits large ones across threads, which costs
// more than it saves for the few small rectangles of a tick. The rows are
// copied with memcpy, not memmove: they never overlap, and under
// AddressSanitizer memmove copies byte by byte.
bool QtWindow::CopyToBackingStore(QPainter& painter, const QRegion& region) const {
  QPaintEngine* engine = painter.paintEngine();
  auto* store = engine != nullptr ? dynamic_cast<QImage*>(engine->paintDevice()) : nullptr;
  const QTransform transform = painter.deviceTransform();
  const qreal ratio = pixels_->DevicePixelRatio();
  if (store == nullptr || transform.type() > QTransform::TxScale || transform.m11() != ratio ||
      transform.m22() != ratio ||
      (store->format() != QImage::Format_RGB32 &&
       store->format() != QImage::Format_ARGB32_Premultiplied)) {
    return false;
  }
  const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
  const QRegion clip = engine->systemClip();
  for (const QRect& area : region) {
    if (clip.isEmpty()) {
      CopyRows(*store, DeviceArea(area, offset) & store->rect(), offset);
      continue;
    }
    // Qt's clip is the update's area rounded to device pixels its own way: at
    // a ratio that is not whole, a row or column beside a child control can be
    // in the clip but outside the pixels' rule for the logical area. The area
    // one logical pixel larger all round, cut to the clip, fills it.
    const QRect device = DeviceArea(UpdateRect(FromQRect(area)), offset) & store->rect();
    for (const QRect& allowed : clip)
      CopyRows(*store, device & allowed, offset);
  }
  return true;
}

// The device pixels of the buffer under a logical rectangle, placed in the
// backing store by `offset`.
QRect QtWindow::DeviceArea(const QRect& logical, QPoint offset) const {
  return ToQRect(pixels_->DeviceRect(FromQRect(logical))).translated(offset);
}

// Copies the buffer's pixels under `device`, a rectangle of the backing store
// that `offset` places over the buffer.
void QtWindow::CopyRows(QImage& store, const QRect& device, QPoint offset) const {
  if (device.isEmpty()) return;
  uchar* const bits = store.bits();
  const qsizetype stride = store.bytesPerLine();
  for (int y = device.top(); y <= device.bottom(); ++y) {
    const std::uint32_t* from = pixels_->Row(y - offset.y()) + (device.left() - offset.x());
    std::memcpy(reinterpret_cast<std::uint32_t*>(bits + y * stride) + device.left(), from,
                static_cast<std::size_t>(device.width()) * sizeof(std::uint32_t));
  }
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (IsUserInput(event->type()) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this && !listener_.AcceptsInput()) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
