/*
 * Wraps Qt widgets as controls whose properties are getter and setter lambdas, so an assignment
 * such as a new Caption reaches the widget at once. Each constructor makes its widget under the
 * parent's and hands it to TWinControl, which deletes it in the end. Clicks pass through
 * Application.Deliver, which puts them off while another handler runs. Status panels hold just
 * their text and width, and tell their bar to redraw when either changes.
 */
#include "platform/controls.h"

#include <QFrame>
#include <QPushButton>
#include <QVariant>
#include <algorithm>

#include "platform/application.h"
#include "platform/font_face.h"
#include "platform/form.h"
#include "platform/form_widget.h"
#include "platform/qt_color.h"
#include "platform/status_bar_widget.h"

namespace {

constexpr const char* kTabOrderKey = "tabOrder";

// Chains the focusable children of `parent` in the order of their TabOrder.
void ChainTabOrder(QWidget* parent) {
  std::vector<QWidget*> chain;
  for (QObject* child : parent->children()) {
    if (child->isWidgetType() && child->property(kTabOrderKey).isValid()) {
      chain.push_back(static_cast<QWidget*>(child));
    }
  }
  // Stable, so controls with equal TabOrder keep their order in the child list.
  std::stable_sort(chain.begin(), chain.end(), [](QWidget* a, QWidget* b) {
    return a->property(kTabOrderKey).toInt() < b->property(kTabOrderKey).toInt();
  });
  // Each call puts the second widget right after the first, so the chain must be linked from its
  // front.
  for (std::size_t i = 1; i < chain.size(); ++i)
    QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace

TWinControl::TWinControl(QWidget* widget)
    : Left([widget] { return widget->x(); }, [widget](int x) { widget->move(x, widget->y()); }),
      Top([widget] { return widget->y(); }, [widget](int y) { widget->move(widget->x(), y); }),
      Width([widget] { return widget->width(); },
            [widget](int width) { widget->resize(width, widget->height()); }),
      Height([widget] { return widget->height(); },
             [widget](int height) { widget->resize(widget->width(), height); }),
      TabOrder([this] { return tabOrder_; },
               [this](int order) {
                 tabOrder_ = order;
                 // Stored before chaining, which sorts by this property. A sibling whose TabOrder
                 // was never set lacks it and stays out of the chain.
                 widget_->setProperty(kTabOrderKey, order);
                 if (widget_->parentWidget() != nullptr) ChainTabOrder(widget_->parentWidget());
               }),
      widget_(widget) {
  // Qt keeps a child hidden when it is added to a parent already on the screen, until it is shown.
  widget_->show();
}

TWinControl::~TWinControl() {
  // This also takes the widget off its Qt parent's child list. The control must go before that
  // parent, which would otherwise delete the widget first.
  delete widget_;
}

void TWinControl::Repaint() {
  widget_->repaint();
}
bool TWinControl::Visible() const {
  return widget_->isVisible();
}

TPanel::TPanel(TForm& parent)
    : TWinControl(new QFrame(parent.Handle())),
      Color([this] { return color_; },
            [this](TColor color) {
              color_ = color;
              QPalette palette = Handle()->palette();
              palette.setColor(QPalette::Window, ToQColor(color));
              Handle()->setPalette(palette);
            }) {
  auto* frame = static_cast<QFrame*>(Handle());
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(1);
  // Opaque, so that its buttons' hover and press repaints stop here.
  frame->setAutoFillBackground(true);
  Color = clBtnFace;
}

TButton::TButton(TPanel& parent)
    : TWinControl(new QPushButton(parent.Handle())),
      Caption([this] { return caption_; },
              [this](const std::string& caption) {
                caption_ = caption;
                static_cast<QPushButton*>(Handle())->setText(FromAnsi(caption));
              }) {
  auto* button = static_cast<QPushButton*>(Handle());
  button->setFocusPolicy(Qt::StrongFocus);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, [this] {
    // The button is the key for waiting events: further clicks while one is already deferred are
    // dropped, not queued.
    Application.Deliver(this, [this] {
      if (OnClick) OnClick(this);
    });
  });
}

TStatusPanel::TStatusPanel(TStatusBar& bar)
    : Text([this] { return text_; },
           [this](const std::string& text) {
             if (text == text_) return;
             text_ = text;
             bar_.PanelsChanged();
           }),
      Width([this] { return width_; },
            [this](int width) {
              if (width == width_) return;
              width_ = width;
              bar_.PanelsChanged();
            }),
      bar_(bar) {}

TStatusPanel& TStatusPanels::Add() {
  // Held by pointer, so references handed out earlier survive the vector's growth.
  panels_.push_back(std::make_unique<TStatusPanel>(bar_));
  bar_.PanelsChanged();
  return *panels_.back();
}

TStatusPanel& TStatusPanels::operator[](int index) const {
  // A negative index becomes a huge unsigned one, so at() throws for it as well.
  return *panels_.at(static_cast<std::size_t>(index));
}

TStatusBar::TStatusBar(TForm& parent) : TWinControl(new StatusBarWidget(parent.Handle(), *this)) {
  parent.Widget().AlignBottom(Handle(), kHeight);
}

std::vector<std::pair<int, std::string>> TStatusBar::PanelContents() const {
  std::vector<std::pair<int, std::string>> contents;
  for (int i = 0; i < Panels.Count(); ++i)
    contents.emplace_back(Panels[i].Width, Panels[i].Text);
  return contents;
}

void TStatusBar::PanelsChanged() {
  // Only schedules a paint, so several panel changes in a row can share one.
  Handle()->update();
}
