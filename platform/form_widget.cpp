#include "platform/form_widget.h"

#include <QApplication>
#include <QMoveEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindowStateChangeEvent>

#include "platform/application.h"
#include "platform/qt_color.h"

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

// The device pixels of the buffer that show a logical area, and where they go
// in the widget's logical coordinates, so that the painter copies them one to
// one.
std::pair<QRectF, QRectF> Blit(const PixelBuffer& buffer, const QRect& area) {
  const TRect device = buffer.DeviceRect(
      {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
  const QRectF source(device.Left, device.Top, device.Width(), device.Height());
  const qreal ratio = buffer.DevicePixelRatio();
  return {QRectF(source.topLeft() / ratio, source.size() / ratio), source};
}

}  // namespace

FormWidget::FormWidget(TForm& form) : form_(form), buffer_(1, 1) {
  // The retained image paints every pixel, so Qt need not clear beneath it;
  // and what the window holds stays valid when it grows.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_StaticContents);
  RebuildImage(size(), devicePixelRatioF());
  qApp->installEventFilter(this);
}

FormWidget::~FormWidget() {
  qApp->removeEventFilter(this);
}

void FormWidget::ScheduleFlush() {
  for (const TRect& r : buffer_.Touched()) {
    const QRect rect(r.Left, r.Top, r.Width(), r.Height());
    pendingFlush_ += rect;
    update(rect);
  }
  buffer_.ForgetTouched();
}

TWindowState FormWidget::State() const {
  if (!isVisible()) return initialState_;
  if (isMinimized()) return wsMinimized;
  if (isMaximized()) return wsMaximized;
  return wsNormal;
}

void FormWidget::SetState(TWindowState state) {
  initialState_ = state;
  if (!isVisible()) return;
  switch (state) {
    case wsNormal:
      setWindowState(Qt::WindowNoState);
      break;
    case wsMinimized:
      setWindowState(Qt::WindowMinimized);
      break;
    case wsMaximized:
      setWindowState(Qt::WindowMaximized);
      break;
  }
}

void FormWidget::ShowInState() {
  switch (initialState_) {
    case wsNormal:
      show();
      break;
    case wsMinimized:
      showMinimized();
      break;
    case wsMaximized:
      showMaximized();
      break;
  }
}

QSize FormWidget::FrameSize() const {
  if (assumedFrame_.isValid()) return assumedFrame_;
  if (isWindow() && isVisible()) {
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) return frame;
  }
  return QSize(0, 0);
}

void FormWidget::AssumeFrame(QSize frame) {
  assumedFrame_ = frame;
  ApplyMinimumSize();
}

void FormWidget::SetMinimumOuterSize(QSize size) {
  minimumOuter_ = size;
  ApplyMinimumSize();
}

// Qt limits the client area; the form's minimum counts the frame as well.
void FormWidget::ApplyMinimumSize() {
  const QSize minimum = (minimumOuter_ - FrameSize()).expandedTo(QSize(0, 0));
  if (minimumSize() == minimum) return;
  setMinimumSize(minimum);
  // A top-level window that had to grow may not be sent a resize event of its
  // own: Qt takes the new size at once and the window system confirms it later.
  FollowSize();
}

void FormWidget::AlignBottom(QWidget* child, int height) {
  bottomAligned_.emplace_back(child, height);
  AlignChildren();
}

void FormWidget::AlignChildren() {
  for (const auto& [child, height] : bottomAligned_) {
    child->setGeometry(0, this->height() - height, width(), height);
  }
}

void FormWidget::RebuildImage(QSize size, qreal devicePixelRatio) {
  buffer_.Resize(size.width(), size.height(), devicePixelRatio, color_);
  view_ = QImage(reinterpret_cast<const uchar*>(buffer_.Pixels()), buffer_.DeviceWidth(),
                 buffer_.DeviceHeight(), static_cast<qsizetype>(buffer_.BytesPerRow()),
                 QImage::Format_RGB32);
  view_.setDevicePixelRatio(buffer_.DevicePixelRatio());
}

void FormWidget::NeedContent(const QRegion& region) {
  needed_ += region;
  update(region);
}

void FormWidget::Raise(TNotifyEvent TForm::*event) {
  Application.Deliver(&(form_.*event), [this, event] {
    if (const TNotifyEvent& handler = form_.*event) handler(&form_);
  });
}

void FormWidget::resizeEvent(QResizeEvent* /*event*/) {
  FollowSize();
}

// Brings the retained image and the aligned children to the window's size and
// raises OnResize, once for each size the window takes.
void FormWidget::FollowSize() {
  const QSize before(buffer_.Width(), buffer_.Height());
  if (before == size()) return;
  RebuildImage(size(), devicePixelRatioF());
  AlignChildren();
  NeedContent(QRegion(rect()) - QRegion(QRect(QPoint(0, 0), before)));
  ApplyMinimumSize();
  Raise(&TForm::OnResize);
}

void FormWidget::moveEvent(QMoveEvent* /*event*/) {
  // The window manager's frame becomes known once the window is placed.
  ApplyMinimumSize();
}

void FormWidget::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) NeedContent(rect());
}

void FormWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) SyncSystemColors();
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (change->oldState().testFlag(Qt::WindowMinimized) && !isMinimized()) NeedContent(rect());
  }
  QWidget::changeEvent(event);
}

void FormWidget::paintEvent(QPaintEvent* event) {
  if (buffer_.DevicePixelRatio() != devicePixelRatioF()) {
    // The screen's scale changed: the content must be drawn anew at the new
    // resolution.
    RebuildImage(size(), devicePixelRatioF());
    needed_ = rect();
  }
  if (needed_.intersects(event->region())) {
    needed_ = QRegion();
    Raise(&TForm::OnPaint);
  }
  QPainter painter(this);
  if (!CopyToBackingStore(painter, event->region())) {
    for (const QRect& area : event->region()) {
      const auto [target, source] = Blit(buffer_, area);
      painter.drawImage(target, view_, source);
    }
  }
  // What lies under child controls never reaches the screen from here.
  pendingFlush_ -= event->region() + childrenRegion();
}

// The usual case made cheap: when the window's backing store is an image of
// the buffer's pixel layout at the buffer's scale, the buffer's rows are
// copied into it directly, within the area the painter may touch. The painter
// would do the same copy, but splits large ones across threads, which costs
// more than it saves for the few small rectangles of a tick.
bool FormWidget::CopyToBackingStore(QPainter& painter, const QRegion& region) const {
  QPaintEngine* engine = painter.paintEngine();
  auto* store = engine != nullptr ? dynamic_cast<QImage*>(engine->paintDevice()) : nullptr;
  const QTransform transform = painter.deviceTransform();
  const qreal ratio = buffer_.DevicePixelRatio();
  if (store == nullptr || transform.type() > QTransform::TxScale || transform.m11() != ratio ||
      transform.m22() != ratio ||
      (store->format() != QImage::Format_RGB32 &&
       store->format() != QImage::Format_ARGB32_Premultiplied)) {
    return false;
  }
  const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
  QRegion device;
  for (const QRect& area : region) {
    const TRect r = buffer_.DeviceRect(
        {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    device += QRect(r.Left, r.Top, r.Width(), r.Height()).translated(offset);
  }
  device &= store->rect();
  const QRegion clip = engine->systemClip();
  if (!clip.isEmpty()) device &= clip;
  uchar* const bits = store->bits();
  const qsizetype stride = store->bytesPerLine();
  for (const QRect& r : device) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const std::uint32_t* from = buffer_.Row(y - offset.y()) + (r.left() - offset.x());
      std::copy_n(from, r.width(), reinterpret_cast<std::uint32_t*>(bits + y * stride) + r.left());
    }
  }
  return true;
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (!inputEnabled_ && IsUserInput(event->type()) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
