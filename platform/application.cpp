#include "platform/application.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>

#include "exception.h"
#include "platform/font_face.h"
#include "platform/form_widget.h"
#include "platform/qt_color.h"
#include "platform/qt_glyph_source.h"

TApplication Application;

namespace {

// What a program that ends without finalizing leaves standing, held by a
// plain pointer that nothing destroys, so that leak checkers still reach it.
void* volatile leftStanding = nullptr;

}  // namespace

TApplication::TApplication() = default;

// A program that ends without finalizing (exit() called anywhere, main left
// early) comes here after the window system's own globals, made after this
// object, are gone: destroying its windows or Qt itself now would reach them.
// So the forms, the glyph source and Qt are left standing for the operating
// system to reclaim, as everything is at exit, and nothing is destroyed out of
// order.
TApplication::~TApplication() {
  if (qt_ == nullptr) return;
  struct LeftStanding {
    std::vector<OwnedForm> forms;
    std::unique_ptr<QtGlyphSource> glyphs;
    std::unique_ptr<QApplication> qt;
  };
  leftStanding = new LeftStanding{std::move(forms_), std::move(glyphs_), std::move(qt_)};
}

void TApplication::Finalize() {
  DestroyForms();
  InstallPlatformGlyphSource(nullptr);
  glyphs_.reset();
  qt_.reset();
}

void TApplication::Initialize() {
  if (qt_ != nullptr) return;
  // The program takes no command line; Qt is given only the program's name.
  static int argc = 1;
  static char name[] = "quorvant";
  static char* argv[] = {name, nullptr};
  qt_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvant"));
  glyphs_ = std::make_unique<QtGlyphSource>();
  InstallPlatformGlyphSource(glyphs_.get());
  SyncSystemColors();
}

void TApplication::AddForm(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
  TForm& created = *form;
  forms_.push_back({std::move(form), std::move(clearReference)});
  Deliver(&created.OnCreate, [&created] {
    if (created.OnCreate) created.OnCreate(&created);
  });
}

void TApplication::Run() {
  if (TForm* main = MainForm()) {
    main->Show();
    QApplication::exec();
  }
  Finalize();
}

void TApplication::DestroyForms() {
  deferred_.clear();
  while (!forms_.empty()) {
    OwnedForm last = std::move(forms_.back());
    forms_.pop_back();
    last.form.reset();
    last.clearReference();
  }
}

void TApplication::ProcessMessages() {
  QApplication::processEvents();
}

void TApplication::Deliver(const void* source, const std::function<void()>& handler) {
  if (depth_ > 0) {
    const bool alreadyWaiting =
        std::any_of(deferred_.begin(), deferred_.end(),
                    [source](const Deferred& d) { return d.source == source; });
    if (!alreadyWaiting) deferred_.push_back({source, handler});
    return;
  }
  RunGuarded(handler);
  while (!deferred_.empty()) {
    const Deferred next = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    RunGuarded(next.handler);
  }
  FlushForms();
}

// What the handlers drew reaches the screen at its next update.
void TApplication::FlushForms() {
  for (const OwnedForm& owned : forms_)
    owned.form->Widget().ScheduleFlush();
}

void TApplication::RunGuarded(const std::function<void()>& handler) {
  ++depth_;
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception("An unexpected error ended an event handler."));
  }
  --depth_;
}

void TApplication::ShowException(const std::exception& error) {
  if (OnException) {
    OnException(error.what());
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), FromAnsi(Title), FromAnsi(error.what()));
}
