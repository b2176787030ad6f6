#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "qt/qt_window.h"

// The client area of a window as assistive technology sees it: an animation
// with a name and a description, the window's first child beside its
// controls. It is no widget of its own, so it adds nothing to the window's
// painting.
class ClientAreaAccessible final : public QAccessibleInterface {
 public:
  explicit ClientAreaAccessible(QtWindow* window) : window_(window) {}

  bool isValid() const override { return !window_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Animation; }
  QAccessible::State state() const override;

 private:
  QPointer<QtWindow> window_;
};

// A window of this backend, with its client area as its first child.
class WindowAccessible final : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QtWindow* window);
  ~WindowAccessible() override;
  WindowAccessible(const WindowAccessible&) = delete;
  WindowAccessible& operator=(const WindowAccessible&) = delete;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  QAccessibleInterface* ClientArea() const;

 private:
  QAccessible::Id clientArea_;
};

// Has Qt describe the windows of this backend as above, their panels as
// panes and their status bars as status bars.
void InstallWindowAccessibility();
// The client area's accessible interface of a window of this backend.
QAccessibleInterface* ClientAreaOf(QtWindow* window);
