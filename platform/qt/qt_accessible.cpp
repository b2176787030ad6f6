/*
 * Describes this backend's windows to assistive technology, adding a client area that is no
 * widget. Qt asks WindowFactory for an object's interface; a QtWindow gets a WindowAccessible,
 * which registers a ClientAreaAccessible and reaches it by id through ClientArea. The client area
 * takes child index 0 and Qt's own children move up by one, so childCount, child and indexOfChild
 * must change together.
 */
#include "qt/qt_accessible.h"

#include <QFrame>

#include "qt/qt_controls.h"

QWindow* ClientAreaAccessible::window() const {
  // window_ turns null when the widget is destroyed, which this interface may outlive, so it is
  // tested before use.
  return window_ ? window_->windowHandle() : nullptr;
}

QAccessibleInterface* ClientAreaAccessible::parent() const {
  return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
}

QString ClientAreaAccessible::text(QAccessible::Text kind) const {
  if (!window_) return {};
  switch (kind) {
    case QAccessible::Name:
      return window_->ClientName();
    case QAccessible::Description:
      return window_->ClientDescription();
    default:
      return {};
  }
}

QRect ClientAreaAccessible::rect() const {
  if (!window_) return {};
  return {window_->mapToGlobal(QPoint(0, 0)), window_->size()};
}

QAccessible::State ClientAreaAccessible::state() const {
  QAccessible::State state;
  state.invisible = !window_ || !window_->isVisible();
  state.readOnly = true;
  return state;
}

WindowAccessible::WindowAccessible(QtWindow* window)
    : QAccessibleWidget(window, QAccessible::Window),
      clientArea_(QAccessible::registerAccessibleInterface(new ClientAreaAccessible(window))) {}

WindowAccessible::~WindowAccessible() {
  // The client area has no QObject whose end would remove it from Qt's cache, so it is deleted
  // here by its id.
  QAccessible::deleteAccessibleInterface(clientArea_);
}

int WindowAccessible::childCount() const {
  return QAccessibleWidget::childCount() + 1;
}

QAccessibleInterface* WindowAccessible::child(int index) const {
  if (index == 0) return ClientArea();
  return QAccessibleWidget::child(index - 1);
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == ClientArea()) return 0;
  const int index = QAccessibleWidget::indexOfChild(child);
  // A -1 for "not found" must stay -1, as adding one would name the client area; Qt's index 2
  // becomes 3.
  return index < 0 ? index : index + 1;
}

// A point on no control is on the client area.
QAccessibleInterface* WindowAccessible::childAt(int x, int y) const {
  // Controls are asked first because they lie within the window's rectangle, which would otherwise
  // claim the point.
  if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) return control;
  return rect().contains(x, y) ? ClientArea() : nullptr;
}

QAccessibleInterface* WindowAccessible::ClientArea() const {
  return QAccessible::accessibleInterface(clientArea_);
}

namespace {

// A window, its panel of buttons (a plain frame on the window) and its status
// bar; Qt describes everything else.
QAccessibleInterface* WindowFactory(const QString& /*className*/, QObject* object) {
  if (auto* window = dynamic_cast<QtWindow*>(object)) return new WindowAccessible(window);
  if (auto* bar = dynamic_cast<StatusBarWidget*>(object))
    return new QAccessibleWidget(bar, QAccessible::StatusBar);
  auto* frame = dynamic_cast<QFrame*>(object);
  // The exact class is compared because classes derived from QFrame, such as QLabel, would pass
  // the cast too.
  if (frame != nullptr && frame->metaObject() == &QFrame::staticMetaObject &&
      dynamic_cast<QtWindow*>(frame->parentWidget()) != nullptr) {
    return new QAccessibleWidget(frame, QAccessible::Pane);
  }
  return nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
  QAccessible::installFactory(WindowFactory);
}

QAccessibleInterface* ClientAreaOf(QtWindow* window) {
  // The query makes the interface if the window has none yet; a null window gives null.
  auto* accessible = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window));
  return accessible != nullptr ? accessible->ClientArea() : nullptr;
}
