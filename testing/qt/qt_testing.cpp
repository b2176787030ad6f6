/*
 * Gives a test program a Qt backend whose windows can be told to lose content or change scale and
 * which count their announcements. CreateBackend returns a TestedQtBackend, whose CreateWindow
 * makes TestedQtWindow objects, and the qt_testing functions cast a backend::Window back to that
 * type to reach the added methods.
 */
#include "testing/qt/qt_testing.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <memory>
#include <optional>
#include <string>

#include "qt/qt_accessible.h"
#include "qt/qt_backend.h"
#include "qt/qt_controls.h"
#include "qt/qt_geometry.h"
#include "qt/qt_timer.h"
#include "qt/qt_window.h"

namespace {

// A window whose screen scale and lost content a test may decide, and which
// keeps what it was asked to announce.
class TestedQtWindow final : public QtWindow {
 public:
  using QtWindow::QtWindow;

  // The text is recorded and the description read before QtWindow acts on the call, so the read
  // meets the window as it stands at that moment. What it returns is dropped.
  void Announce(const std::string& text) override {
    lastAnnouncement_ = text;
    ++announcements_;
    if (readWhenTold_) ClientDescription();
    QtWindow::Announce(text);
  }
  void ClientDescriptionChanged() override {
    if (readWhenTold_) ClientDescription();
    QtWindow::ClientDescriptionChanged();
  }
  void ReadDescriptionWhenTold() { readWhenTold_ = true; }
  const std::string& LastAnnouncement() const { return lastAnnouncement_; }
  int Announcements() const { return announcements_; }

  double Scale() const override { return scale_.value_or(QtWindow::Scale()); }

  void OverrideScale(double scale) {
    scale_ = scale;
    // update() only queues a paint; the window is painted at the new scale once events are
    // processed.
    update();
  }

  void LoseContent() { Listener().ContentLost(FromQRect(rect())); }

 private:
  std::optional<double> scale_;
  std::string lastAnnouncement_;
  int announcements_ = 0;
  bool readWhenTold_ = false;
};

class TestedQtBackend final : public QtBackend {
 public:
  using QtBackend::QtBackend;

  std::unique_ptr<backend::Window> CreateWindow(backend::WindowListener& listener) override {
    return std::make_unique<TestedQtWindow>(listener, Glyphs());
  }
};

// A window of another type makes the reference cast throw std::bad_cast.
TestedQtWindow& Tested(backend::Window& window) {
  return dynamic_cast<TestedQtWindow&>(window);
}

}  // namespace

std::unique_ptr<backend::Backend> backend::CreateBackend(std::vector<std::string>& arguments,
                                                         NoDisplayExit noDisplay) {
  return std::make_unique<TestedQtBackend>(arguments, noDisplay);
}

namespace qt_testing {

QWidget& WidgetOf(backend::Window& window) {
  return dynamic_cast<QWidget&>(window);
}

// The leading :: picks the global WidgetOf, which this namespace's overloads would otherwise hide.
// The control must already have its widget, since the result is dereferenced.
QWidget& WidgetOf(const backend::NativeControl& control) {
  return *::WidgetOf(control);
}

QAccessibleInterface* ClientAccessible(backend::Window& window) {
  return ClientAreaOf(&dynamic_cast<QtWindow&>(window));
}

int Announcements(backend::Window& window) {
  return Tested(window).Announcements();
}

std::string LastAnnouncement(backend::Window& window) {
  return Tested(window).LastAnnouncement();
}

void ReadDescriptionWhenTold(backend::Window& window) {
  Tested(window).ReadDescriptionWhenTold();
}

void LoseContent(backend::Window& window) {
  Tested(window).LoseContent();
}

void OverrideScale(backend::Window& window, double scale) {
  Tested(window).OverrideScale(scale);
}

// Sent as Qt's event dispatcher sends a timer's event when it is due.
void DeliverTimerEvent(backend::RepeatingTimer& timer) {
  // sendEvent runs the handler before returning and takes no ownership, so the event can live on
  // the stack.
  QTimerEvent event(0);
  QCoreApplication::sendEvent(&dynamic_cast<QtTimer&>(timer), &event);
}

void RepaintNow(backend::Window& window, const TRect& area) {
  // repaint() paints before it returns, where update() would wait for the event loop.
  WidgetOf(window).repaint(ToQRect(area));
}

}  // namespace qt_testing
