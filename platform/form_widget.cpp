#include "platform/form_widget.h"

#include <QApplication>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindowStateChangeEvent>

#include "platform/application.h"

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

QRectF DevicePixels(const QRect& logical, qreal ratio) {
  return QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                logical.height() * ratio);
}

}  // namespace

FormWidget::FormWidget(TForm& form) : form_(form) {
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

void FormWidget::Touched(const QRect& rect) {
  pendingFlush_ += rect;
  update(rect);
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
// Until the window system has framed the window in its normal state, the frame
// is unknown or that of a maximised window, and a window grown to the minimum
// then is too large once framed; a window still at the size it grew to follows
// the minimum until the user gives it another size.
void FormWidget::ApplyMinimumSize() {
  const QSize minimum = (minimumOuter_ - FrameSize()).expandedTo(QSize(0, 0));
  const bool framedNormal = isVisible() && windowState() == Qt::WindowNoState;
  if (framedNormal && grownTo_.isValid() && size() == grownTo_) {
    setMinimumSize(minimum);
    grownTo_ = sizeBeforeGrowth_.expandedTo(minimum);
    resize(grownTo_);
  } else {
    if (minimumSize() == minimum) return;
    const QSize before = size();
    setMinimumSize(minimum);
    if (size() != before) {
      sizeBeforeGrowth_ = before;
      grownTo_ = size();
    }
  }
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
  QImage image = MakeRetainedImage(size.width(), size.height(), devicePixelRatio, ToQColor(color_));
  if (!image_.isNull() && image_.devicePixelRatio() == devicePixelRatio) {
    QPainter(&image).drawImage(QPoint(0, 0), image_);
  }
  image_ = std::move(image);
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
  const QSize before = image_.deviceIndependentSize().toSize();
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
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (change->oldState().testFlag(Qt::WindowMinimized) && !isMinimized()) NeedContent(rect());
  }
  QWidget::changeEvent(event);
}

void FormWidget::paintEvent(QPaintEvent* event) {
  if (image_.devicePixelRatio() != devicePixelRatioF()) {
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
  const qreal ratio = image_.devicePixelRatio();
  for (const QRect& area : event->region()) {
    painter.drawImage(QRectF(area), image_, DevicePixels(area, ratio));
  }
  // What lies under child controls never reaches the screen from here.
  pendingFlush_ -= event->region() + childrenRegion();
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (!inputEnabled_ && IsUserInput(event->type()) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
