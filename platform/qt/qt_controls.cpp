/*
 * Builds the button, panel and status bar from Qt widgets, each handed at construction to the
 * QtWidgetOwner base, which shows it and later deletes it. Calls on a control go to that widget,
 * cast back to the type its constructor made. Status fields are copied into the bar's widget and
 * drawn at its next paint event.
 */
#include "qt/qt_controls.h"

#include <qdrawutil.h>
#include <QPainter>

#include "qt/qt_color.h"

QtButton::QtButton(QWidget* parent, std::function<void()> clicked)
    : QtControl(new QPushButton(parent)) {
  Button()->setFocusPolicy(Qt::StrongFocus);
  Button()->setAutoDefault(false);
  // With no context object the connection lasts as long as the button, so whatever `clicked`
  // captures must stay valid until then.
  QObject::connect(Button(), &QPushButton::clicked, std::move(clicked));
}

void QtButton::SetCaption(const std::string& text) {
  Button()->setText(QString::fromStdString(text));
}

QtPanel::QtPanel(QWidget* parent) : QtControl(new QFrame(parent)) {
  auto* frame = static_cast<QFrame*>(Widget());
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(1);
  // Without this the Window colour that SetColor stores would not be painted.
  frame->setAutoFillBackground(true);
}

void QtPanel::SetColor(TColor color) {
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  Widget()->setPalette(palette);
}

std::unique_ptr<backend::NativeButton> QtPanel::CreateButton(std::function<void()> clicked) {
  return std::make_unique<QtButton>(Widget(), std::move(clicked));
}

StatusBarWidget::StatusBarWidget(QWidget* parent) : QWidget(parent) {
  // Opaque, so that updating the bar never asks the window beneath to repaint.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
}

// A screen reader reads the fields' texts as the bar's name.
void StatusBarWidget::SetFields(const std::vector<backend::StatusField>& fields) {
  fields_ = fields;
  QStringList texts;
  for (const backend::StatusField& field : fields)
    texts.append(QString::fromStdString(field.Text));
  setAccessibleName(texts.join(QStringLiteral("  ")));
  update();
}

void StatusBarWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  int x = 0;
  for (const backend::StatusField& field : fields_) {
    // Two pixels stay free above each box and to its right: fields 100 and 60 wide give boxes 98
    // and 58 wide at x 0 and 100.
    const QRect box(x, 2, field.Width - 2, height() - 2);
    qDrawShadePanel(&painter, box, palette(), /*sunken=*/true, 1);
    painter.setPen(palette().color(QPalette::ButtonText));
    // The insets of 3 and 2 are the 5 taken off the elision width.
    painter.drawText(box.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(QString::fromStdString(field.Text), Qt::ElideRight,
                                              box.width() - 5));
    x += field.Width;
  }
}

QtStatusBar::QtStatusBar(QWidget* parent) : QtControl(new StatusBarWidget(parent)) {}

void QtStatusBar::SetFields(const std::vector<backend::StatusField>& fields) {
  static_cast<StatusBarWidget*>(Widget())->SetFields(fields);
}
