/*
 * Drives the real Qt widgets behind forms, buttons and timers, then reads back what they show. The
 * mouse helpers send synthetic events straight to a button's widget, so its handlers have run by
 * the time they return, while posted work waits for ProcessEvents or PaintPendingUpdates, both of
 * which flush the forms first. Pixels can be read at three stages: the form's own buffer, the
 * window's backing store, and a fresh rendering of the window. Loops that wait for a button or a
 * message box carry a deadline, so a test goes on when the expected thing never happens.
 */
#include "testing/forms/testing.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QFocusEvent>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <thread>

#include "core/canvas.h"
#include "core/face_selection.h"
#include "core/glyph_source.h"
#include "forms/application.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/timer.h"
#include "testing/qt/qt_testing.h"

namespace testing_support {

namespace {

// `buttons` is what is still held after the event: a press passes LeftButton, a release NoButton,
// and a drag keeps LeftButton.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

QPointF Middle(QWidget* widget) {
  return QRectF(widget->rect()).center();
}

QWidget& WindowOf(const TForm& form) {
  return qt_testing::WidgetOf(form.Native());
}

QWidget* WidgetOf(const TButton& button) {
  return &qt_testing::WidgetOf(button.Native());
}

}  // namespace

// Index is -1 both when the client has no parent and when there is no accessible client at all; in
// the second case the strings are empty too.
TAccessibleClient AccessibleClient(const TForm& form) {
  QAccessibleInterface* client = qt_testing::ClientAccessible(form.Native());
  if (client == nullptr) return {};
  QAccessibleInterface* parent = client->parent();
  return {client->role() == QAccessible::Animation ? "animation" : "other",
          client->text(QAccessible::Name).toStdString(),
          client->text(QAccessible::Description).toStdString(),
          parent != nullptr ? parent->indexOfChild(client) : -1};
}

std::string Tooltip(const TButton& button) {
  return WidgetOf(button)->toolTip().toStdString();
}

std::string AccessibleDescription(const TButton& button) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(WidgetOf(button));
  return accessible != nullptr ? accessible->text(QAccessible::Description).toStdString() : "";
}

int AnnouncementCount(const TForm& form) {
  return qt_testing::Announcements(form.Native());
}

std::string LastAnnouncement(const TForm& form) {
  return qt_testing::LastAnnouncement(form.Native());
}

void WaitForAnnouncements() {
  // The 200 ms beyond the quiet period leave room for timers that fire late.
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(TForm::kQuietMilliseconds + 200);
  while (std::chrono::steady_clock::now() < end) {
    ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The time may run out during the last sleep, so one more turn delivers what fell due in it.
  ProcessEvents();
}

void ProcessEvents() {
  // Drawing done outside any handler, as a test does, is flushed as a
  // handler's would be.
  TForm::FlushAllForms();
  // Handling one event can post others, such as a repaint after a resize, so the queue is emptied
  // several times. The fixed count keeps a repeating timer from holding the test here.
  for (int round = 0; round < 3; ++round) {
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
  }
}

void PaintPendingUpdates() {
  TForm::FlushAllForms();
  // Delivers only what is already posted. Unlike ProcessEvents it does not run the event loop, so
  // no Qt timer that happens to be due adds drawing of its own.
  QApplication::sendPostedEvents();
}

void DeliverTimerEvent(const TTimer& timer) {
  qt_testing::DeliverTimerEvent(*timer.Native());
}

void RepaintNow(const TForm& form, const TRect& area) {
  qt_testing::RepaintNow(form.Native(), area);
}

void Click(TButton& button) {
  QWidget* widget = WidgetOf(button);
  SendMouse(widget, QEvent::MouseButtonPress, Middle(widget), Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, Middle(widget), Qt::NoButton);
}

// Qt shows the press for a moment before the button is released and clicked.
void PressAction(TButton& button) {
  auto* widget = qobject_cast<QPushButton*>(WidgetOf(button));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The button stays down until Qt's own short timer releases it, so the loop has to run for the
  // click to arrive; after ten seconds the wait is given up.
  while (widget->isDown() && std::chrono::steady_clock::now() < deadline)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Hover(TButton& button) {
  QWidget* widget = WidgetOf(button);
  QEnterEvent enter(Middle(widget), Middle(widget), widget->mapToGlobal(Middle(widget)));
  QApplication::sendEvent(widget, &enter);
  SendMouse(widget, QEvent::MouseMove, Middle(widget), Qt::NoButton);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

void PressAndLeave(TButton& button) {
  QWidget* widget = WidgetOf(button);
  const QPointF outside(-10, -10);
  SendMouse(widget, QEvent::MouseButtonPress, Middle(widget), Qt::LeftButton);
  SendMouse(widget, QEvent::MouseMove, outside, Qt::LeftButton);
  // The release goes to the button although it lies outside, because Qt sends a widget that took
  // the press all mouse events until the release. At (-10, -10) the button comes up without a
  // click.
  SendMouse(widget, QEvent::MouseButtonRelease, outside, Qt::NoButton);
}

void Focus(TButton& button) {
  WidgetOf(button)->setFocus(Qt::TabFocusReason);
}

std::string NextInTabOrder(TButton& button) {
  QWidget* next = WidgetOf(button)->nextInFocusChain();
  // The focus chain is a ring that also holds widgets Tab cannot reach, such as plain containers,
  // so those are skipped. If the widget found is not a push button, the result is an empty string.
  while (next != nullptr && next->focusPolicy() == Qt::NoFocus)
    next = next->nextInFocusChain();
  const auto* pushButton = qobject_cast<QPushButton*>(next);
  return pushButton != nullptr ? pushButton->text().toStdString() : std::string();
}

void ShowNormal(TForm& form, int clientWidth, int clientHeight, int frameWidth, int frameHeight) {
  form.AssumeFrame(frameWidth, frameHeight);
  form.WindowState = wsNormal;
  form.ClientWidth = clientWidth;
  form.ClientHeight = clientHeight;
  form.Show();
  ProcessEvents();
}

void ResizeClient(TForm& form, int width, int height) {
  WindowOf(form).resize(width, height);
}

void MinimizeAndRestore(TForm& form) {
  QWidget& window = WindowOf(form);
  // Only the minimised bit is set and later cleared, so a maximised window comes back maximised.
  // The events run in between, so that the program sees the minimised state; those of the restore
  // are left to the caller.
  window.setWindowState(window.windowState() | Qt::WindowMinimized);
  ProcessEvents();
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

void Expose(TForm& form) {
  qt_testing::LoseContent(form.Native());
}

void SetScreenScale(TForm& form, double scale) {
  qt_testing::OverrideScale(form.Native(), scale);
}

std::vector<TRect> PendingFlush(const TForm& form) {
  return form.PendingFlush();
}

// Rectangles that overlap would be counted twice, so they must be disjoint. The width is widened
// before multiplying, which keeps large products from overflowing int.
long long Area(const std::vector<TRect>& rects) {
  long long area = 0;
  for (const TRect& r : rects)
    area += static_cast<long long>(r.Width()) * r.Height();
  return area;
}

TColor ScreenPixel(const TForm& form, int x, int y) {
  QBackingStore* store = WindowOf(form).backingStore();
  // The backing store can be read only when Qt paints it in memory as a QImage; with any other
  // paint device the cast gives null and the answer is clBlack.
  const auto* image = store != nullptr ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
  if (image == nullptr || !image->valid(x, y)) return clBlack;
  const QRgb pixel = image->pixel(x, y);
  return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

int CountScreenUpdates(const TForm& form, const std::function<void()>& during) {
  class PaintCounter : public QObject {
   public:
    int Count = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++Count;
      // False lets the event go on to the window, which still paints as usual. The filter sits on
      // the window alone, so paint events of child widgets are not counted.
      return false;
    }
  } counter;
  QWidget& window = WindowOf(form);
  window.installEventFilter(&counter);
  during();
  window.removeEventFilter(&counter);
  return counter.Count;
}

TRect MinimumClientSize(const TForm& form) {
  const QSize minimum = WindowOf(form).minimumSize();
  return {0, 0, minimum.width(), minimum.height()};
}

// One timer waits for the first box and answers it; another, which can fire
// inside a box opened meanwhile (a timer never fires inside its own handler),
// closes every other box.
int AnswerNextMessage(const std::function<void()>& whileOpen, const std::function<void()>& show) {
  QMessageBox* first = nullptr;
  int others = 0;
  QTimer closeOthers;
  closeOthers.setInterval(1);
  QObject::connect(&closeOthers, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The first box is left for the other timer's handler to close, after whileOpen has returned.
    if (box == nullptr || box == first) return;
    ++others;
    box->done(QMessageBox::Ok);
  });
  QTimer answer;
  answer.setInterval(1);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || first != nullptr) return;
    first = box;
    // The order matters: whileOpen may run the event loop, so `first` is already set and
    // closeOthers already running when it starts. Otherwise a second box opened inside it would
    // stay open and could block the test.
    answer.stop();
    closeOthers.start();
    whileOpen();
    first->done(QMessageBox::Ok);
  });
  answer.start();
  show();
  // The box runs no loop of its own: it is answered, and reports its close,
  // as the event loop runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The loop goes on after the first box is answered, until the application reports no message
  // open. closeOthers still runs then, so a box that follows meanwhile is closed and counted. If
  // no box appears, the function returns 0 after thirty seconds.
  while ((first == nullptr || answer.isActive() || Application.MessageOpen()) &&
         std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return others;
}

void SetSystemButtonFace(TColor color) {
  QPalette palette = QApplication::palette();
  // Without a colour group, setColor changes the active, inactive and disabled groups alike. The
  // palette belongs to the whole application and stays changed after the call.
  palette.setColor(QPalette::Button, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
  QApplication::setPalette(palette);
}

// Asks the platform's glyph source directly and lays each glyph over the
// pixels with a plain blend of its own, the reference TextOut is held to.
void DrawUnicodeGlyphs(TCanvas& canvas, int x, int y, const std::u16string& text) {
  GlyphSource& source = *PlatformGlyphSource();
  PixelBuffer& buffer = canvas.Buffer();
  const double ratio = buffer.DevicePixelRatio();
  const FaceLayout layout = SelectFace(source, canvas.Font.Name, canvas.Font.Height);
  const TColor ink = ColorToRGB(canvas.Font.Color);
  int pen = x;
  for (const char16_t unit : text) {
    // Each UTF-16 unit is looked up as a code point by itself, so the text must not contain
    // surrogate pairs.
    const GlyphImage glyph = source.Glyph(canvas.Font.Name, layout.PixelSize, ratio, unit);
    // The pen moves in logical pixels, while a glyph's offsets and size are in device pixels; the
    // pen position is therefore converted before the offsets are added.
    const int left = static_cast<int>(buffer.DeviceEdge(pen)) + glyph.Left;
    const int top = static_cast<int>(buffer.DeviceEdge(y + layout.Baseline)) + glyph.Top;
    for (int row = 0; row < glyph.Height; ++row) {
      for (int column = 0; column < glyph.Width; ++column) {
        const int alpha = glyph.Coverage[static_cast<std::size_t>(row * glyph.Width + column)];
        const int px = left + column, py = top + row;
        if (alpha == 0 || px < 0 || py < 0 || px >= buffer.DeviceWidth() ||
            py >= buffer.DeviceHeight()) {
          continue;
        }
        const TColor under = buffer.DevicePixel(px, py);
        const auto mix = [alpha](int a, int b) {
          // Adding 127 rounds to the nearest value instead of down: 200 under an ink of 100 at
          // alpha 128 gives 38327 / 255 = 150, where plain division would give 149.
          return (a * (255 - alpha) + b * alpha + 127) / 255;
        };
        buffer.Row(py)[px] = buffer.Pack(RGB(mix(GetRValue(under), GetRValue(ink)),
                                             mix(GetGValue(under), GetGValue(ink)),
                                             mix(GetBValue(under), GetBValue(ink))));
      }
    }
    pen += glyph.Advance;
  }
}

double DevicePixelRatio(const TForm& form) {
  return form.Pixels().DevicePixelRatio();
}

TRect DeviceImageRect(const TForm& form) {
  const PixelBuffer& pixels = form.Pixels();
  return {0, 0, pixels.DeviceWidth(), pixels.DeviceHeight()};
}

TColor DevicePixel(const TForm& form, int x, int y) {
  return form.Pixels().DevicePixel(x, y);
}

namespace {

TDevicePixels PixelsOf(const QImage& original) {
  // In Format_RGB32 each pixel is one 32-bit QRgb, which is what makes reading the scan lines
  // through a QRgb pointer valid.
  const QImage image = original.convertToFormat(QImage::Format_RGB32);
  TDevicePixels grabbed{image.width(), image.height(), {}};
  grabbed.Pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      grabbed.Pixels.push_back(RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
  }
  return grabbed;
}

}  // namespace

TDevicePixels GrabClient(const TForm& form) {
  // grab() has the window and its children paint themselves into a new pixmap, so this shows their
  // current state even where the screen has not been updated yet. ScreenImage only reads what was
  // already painted.
  return PixelsOf(WindowOf(form).grab().toImage());
}

TDevicePixels ScreenImage(const TForm& form) {
  QBackingStore* store = WindowOf(form).backingStore();
  const auto* image = store != nullptr ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
  return image != nullptr ? PixelsOf(*image) : TDevicePixels{};
}

// Reads the form's buffer without involving Qt, so drawing appears here before it has been
// flushed.
TDevicePixels RetainedImage(const TForm& form) {
  const PixelBuffer& pixels = form.Pixels();
  TDevicePixels retained{pixels.DeviceWidth(), pixels.DeviceHeight(), {}};
  retained.Pixels.reserve(static_cast<std::size_t>(retained.Width) * retained.Height);
  for (int y = 0; y < retained.Height; ++y) {
    for (int x = 0; x < retained.Width; ++x)
      retained.Pixels.push_back(pixels.DevicePixel(x, y));
  }
  return retained;
}

}  // namespace testing_support
