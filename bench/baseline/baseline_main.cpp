// A plain Qt 6 window that does what a tick of the program shows on screen, in
// the most straightforward way: ten times a second it fills the belt's band
// and the housing, laid out as the program lays them out, in an image of the
// client size, and asks for those two rectangles to be repainted; the paint
// copies the image's dirty region to the window. A click anywhere starts it.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cmath>

namespace {

class BaselineWindow : public QWidget {
 public:
  BaselineWindow() {
    setWindowTitle("Quorvant baseline");
    // Every pixel of a repainted rectangle comes from the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::lightGray);
  }

  void mousePressEvent(QMouseEvent*) override { timer_.start(); }

  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& rect : event->region())
      painter.drawImage(rect, image_, rect);
  }

 private:
  // The belt's band and the housing at the current size, by the program's
  // layout rules.
  std::array<QRect, 2> TickArea() const {
    const int housingWidth = width() / 4;
    const int housingHeight = (height() - 66) / 6;
    const int housingLeft =
        frameGeometry().width() - static_cast<int>(std::lround(housingWidth * 1.5));
    const int housingTop = housingHeight / 2;
    const int beltTop = housingTop + housingHeight / 2;
    const int thickness = housingHeight / 2 + 1;
    const QRect band(housingLeft - 2 * housingWidth, beltTop - thickness, 2 * housingWidth,
                     2 * thickness);
    const QRect housing(housingLeft, housingTop, housingWidth, housingHeight);
    return {band, housing};
  }

  // Each tick paints in colours of its own, so the picture keeps changing.
  void Tick() {
    ++ticks_;
    const QRgb colour = ticks_ % 0x1000000;
    const std::array<QRect, 2> area = TickArea();
    QPainter painter(&image_);
    painter.fillRect(area[0], QColor(colour));
    painter.fillRect(area[1], QColor(0xFFFFFF - colour));
    for (const QRect& rect : area)
      update(rect);
  }

  QImage image_;
  QTimer timer_;
  unsigned ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  BaselineWindow window;
  window.showMaximized();
  return application.exec();
}
