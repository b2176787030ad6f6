#include "qt/qt_backend.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <algorithm>
#include <cstdlib>

#include "forms/translation.h"
#include "qt/qt_accessible.h"
#include "qt/qt_controls.h"
#include "qt/qt_timer.h"
#include "qt/qt_translation.h"
#include "qt/qt_window.h"

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Whether Qt has somewhere to show windows: a platform named on the command
// line or in QT_QPA_PLATFORM (the offscreen one needs no display), or an X
// or a Wayland display.
bool HasDisplay(const std::vector<std::string>& arguments) {
  const bool named = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
    return a == "-platform" || a == "--platform" || a == "-display" || a == "--display";
  });
  return named || IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

QtMessageHandler qtMessageHandler = nullptr;
// How the program ends when Qt finds no display.
backend::NoDisplayExit endForNoDisplay = nullptr;
// What Qt last said before it gave up: the reason it could not start.
QString lastWarning;
// Whether Qt said that a display did not answer. Newer Qt adds hints of its
// own after that, so it need not be the last thing said.
bool displayRefused = false;

// Qt aborts when its platform cannot start; the program says why in one
// sentence and ends with status 1 instead. A display that does not answer is
// named as such; anything else (a platform that does not exist, say) in
// Qt's own words.
void ExplainFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg) {
    lastWarning = message;
    if (message.contains(QStringLiteral("could not connect to display"))) displayRefused = true;
  }
  if (type != QtFatalMsg) {
    qtMessageHandler(type, context, message);
    return;
  }
  if (displayRefused)
    endForNoDisplay(TrNoop("could not open the display to show the window on"), {});
  const QString reason =
      lastWarning.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0) : lastWarning;
  // TRANSLATORS: %s is Qt's own English word on why.
  endForNoDisplay(TrNoop("could not start the window system: %s"), reason.toStdString());
}

}  // namespace

// Qt takes its own options out of the command line it is given and keeps
// pointers into it for as long as it runs, so the backend owns that copy.
QtBackend::QtBackend(std::vector<std::string>& arguments, backend::NoDisplayExit noDisplay) {
  if (!HasDisplay(arguments))
    noDisplay(
        TrNoop("no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"),
        {});
  commandLine_.push_back("quorvant");
  commandLine_.insert(commandLine_.end(), arguments.begin(), arguments.end());
  for (std::string& argument : commandLine_)
    argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(commandLine_.size());

  endForNoDisplay = noDisplay;
  qtMessageHandler = qInstallMessageHandler(ExplainFatal);
  qt_ = std::make_unique<QApplication>(argc_, argv_.data());
  qInstallMessageHandler(qtMessageHandler);
  arguments.assign(argv_.begin() + 1, argv_.begin() + argc_);

  QApplication::setApplicationName(QStringLiteral("quorvant"));
  // Desktops match the window to its launcher entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvant.Quorvant"));
  // Where Qt's translations are installed (Debian's qt6-translations-l10n);
  // without them Qt speaks English.
  if (TranslationStarted() &&
      qtWords_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtWords_);
  colors_ = std::make_unique<SystemColorFollower>();
  InstallWindowAccessibility();
  glyphs_ = std::make_unique<QtGlyphSource>();
}

QtBackend::~QtBackend() {
  delete message_;
}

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

// The box is opened and left to the event loop, which reports its close;
// it runs no loop of its own, which Qt would not allow inside a paint or a
// resize of the window beneath. It keeps input from every other window while
// it is open.
void QtBackend::ShowMessage(const std::string& caption, const std::string& text,
                            std::function<void()> closed) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromStdString(caption),
                                           QString::fromStdString(text), QMessageBox::Ok,
                                           QApplication::activeWindow());
  box->setWindowModality(Qt::ApplicationModal);
  // Reported once the box has finished closing, since what the close sets off
  // may open the next box in its place.
  QObject::connect(
      box.get(), &QMessageBox::finished, box.get(), [closed = std::move(closed)] { closed(); },
      Qt::QueuedConnection);
  delete message_;
  message_ = box.release();
  message_->show();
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
