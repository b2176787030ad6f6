/*
 * Paints the panels from left to right, reading them from the bar at each paint, so the bar must
 * outlive the widget.
 */
#include "platform/status_bar_widget.h"

#include <qdrawutil.h>
#include <QPainter>

#include "platform/controls.h"
#include "platform/font_face.h"

StatusBarWidget::StatusBarWidget(QWidget* parent, const TStatusBar& bar)
    : QWidget(parent), bar_(bar) {
  // Opaque, so that updating the bar never asks the form beneath to repaint.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
}

void StatusBarWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  int x = 0;
  for (const auto& [width, text] : bar_.PanelContents()) {
    // The field is two pixels narrower than the step to the next, which leaves a gap between
    // panels.
    const QRect field(x, 2, width - 2, height() - 2);
    qDrawShadePanel(&painter, field, palette(), /*sunken=*/true, 1);
    painter.setPen(palette().color(QPalette::ButtonText));
    // The 5 is the sum of the margins 3 and 2, so shortened text fits.
    painter.drawText(field.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(FromAnsi(text), Qt::ElideRight, field.width() - 5));
    x += width;
  }
}
