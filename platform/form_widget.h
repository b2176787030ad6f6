#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "platform/canvas_surface.h"
#include "platform/form.h"

// The on-screen window of a form. It keeps the form's retained image, into
// which the canvas paints, and flushes only the rectangles the canvas touched.
// It tells the window system's needs for content (first show, newly exposed
// area, restore, scale change) apart from the program's own drawing, and only
// the former run OnPaint.
class FormWidget final : public QWidget, public CanvasSurface {
 public:
  explicit FormWidget(TForm& form);
  ~FormWidget() override;

  QImage& Image() override { return image_; }
  void Touched(const QRect& rect) override;

  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }

  TWindowState State() const;
  void SetState(TWindowState state);
  void ShowInState();

  QSize FrameSize() const;
  void AssumeFrame(QSize frame);
  void SetMinimumOuterSize(QSize size);

  bool InputEnabled() const { return inputEnabled_; }
  void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }

  // Children that stretch along the bottom edge of the client area.
  void AlignBottom(QWidget* child, int height);

  // What the next screen update will flush of the program's own drawing.
  const QRegion& PendingFlush() const { return pendingFlush_; }

  // The window system asking for the whole client area again, as after it
  // lost what the window showed.
  void Expose() { NeedContent(rect()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RebuildImage(QSize size, qreal devicePixelRatio);
  void FollowSize();
  void NeedContent(const QRegion& region);
  void AlignChildren();
  void ApplyMinimumSize();
  void Raise(TNotifyEvent TForm::*event);

  TForm& form_;
  QImage image_;
  TColor color_ = clBtnFace;
  QRegion needed_;
  QRegion pendingFlush_;
  QSize assumedFrame_;
  QSize minimumOuter_;
  // The size the minimum last made the window take, and the size it had then.
  QSize grownTo_;
  QSize sizeBeforeGrowth_;
  bool inputEnabled_ = true;
  TWindowState initialState_{};
  std::vector<std::pair<QWidget*, int>> bottomAligned_;
};
