#pragma once

#include <QFrame>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "forms/backend.h"
#include "qt/qt_geometry.h"

// The Qt widget behind a native control, which it owns. The widget is shown at
// once, as a child of its parent's.
class QtWidgetOwner {
 public:
  explicit QtWidgetOwner(QWidget* widget) : widget_(widget) { widget_->show(); }
  virtual ~QtWidgetOwner() { delete widget_; }
  QtWidgetOwner(const QtWidgetOwner&) = delete;
  QtWidgetOwner& operator=(const QtWidgetOwner&) = delete;

  QWidget* Widget() const { return widget_; }

 private:
  QWidget* widget_;
};

template <class Native>
class QtControl : public Native, public QtWidgetOwner {
 public:
  explicit QtControl(QWidget* widget) : QtWidgetOwner(widget) {}

  TRect Bounds() const override { return FromQRect(Widget()->geometry()); }
  void SetBounds(const TRect& bounds) override { Widget()->setGeometry(ToQRect(bounds)); }
  bool IsVisible() const override { return Widget()->isVisible(); }
  void Repaint() override { Widget()->repaint(); }
  void SetDescription(const std::string& text) override {
    const QString description = QString::fromStdString(text);
    Widget()->setToolTip(description);
    Widget()->setAccessibleDescription(description);
  }
};

// The widget behind a native control made by this backend.
inline QWidget* WidgetOf(const backend::NativeControl& control) {
  return dynamic_cast<const QtWidgetOwner&>(control).Widget();
}

class QtButton final : public QtControl<backend::NativeButton> {
 public:
  QtButton(QWidget* parent, std::function<void()> clicked);
  void SetCaption(const std::string& text) override;
  QPushButton* Button() const { return static_cast<QPushButton*>(Widget()); }
};

// A raised panel in one colour; opaque, so that its buttons' hover and press
// repaints stop at it.
class QtPanel final : public QtControl<backend::NativePanel> {
 public:
  explicit QtPanel(QWidget* parent);
  void SetColor(TColor color) override;
  std::unique_ptr<backend::NativeButton> CreateButton(std::function<void()> clicked) override;
};

// Paints a status bar: its fields as sunken boxes with a line of text each.
class StatusBarWidget final : public QWidget {
 public:
  explicit StatusBarWidget(QWidget* parent);
  void SetFields(const std::vector<backend::StatusField>& fields);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<backend::StatusField> fields_;
};

class QtStatusBar final : public QtControl<backend::NativeStatusBar> {
 public:
  explicit QtStatusBar(QWidget* parent);
  void SetFields(const std::vector<backend::StatusField>& fields) override;
};
