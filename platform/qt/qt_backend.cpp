#include "qt_backend.h"

#include <QMessageBox>

#include "qt_accessible.h"
#include "qt_controls.h"
#include "qt_timer.h"
#include "qt_window.h"

QtBackend::QtBackend() {
  // The program takes no command line; Qt is given only the program's name.
  static int argc = 1;
  static char name[] = "quorvant";
  static char* argv[] = {name, nullptr};
  qt_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvant"));
  colors_ = std::make_unique<SystemColorFollower>();
  InstallWindowAccessibility();
  glyphs_ = std::make_unique<QtGlyphSource>();
}

QtBackend::~QtBackend() = default;

std::unique_ptr<backend::Window> QtBackend::CreateWindow(backend::WindowListener& listener) {
  return std::make_unique<QtWindow>(listener, *glyphs_);
}

std::unique_ptr<backend::RepeatingTimer> QtBackend::CreateTimer(std::function<void()> tick) {
  return std::make_unique<QtTimer>(std::move(tick));
}

void QtBackend::ChainTabOrder(const std::vector<backend::NativeControl*>& inOrder) {
  for (std::size_t i = 1; i < inOrder.size(); ++i)
    QWidget::setTabOrder(WidgetOf(*inOrder[i - 1]), WidgetOf(*inOrder[i]));
}

// The box's own event loop runs until the user closes it.
void QtBackend::ShowMessage(const std::string& caption, const std::string& text,
                            std::function<void()> closed) {
  QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(caption),
                        QString::fromStdString(text));
  closed();
}

GlyphSource& QtBackend::Glyphs() {
  return *glyphs_;
}

bool QtBackend::RunEventLoop() {
  QApplication::exec();
  return true;
}

void QtBackend::ProcessEvents() {
  QApplication::processEvents();
}
