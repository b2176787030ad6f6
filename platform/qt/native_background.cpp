#include "qt/native_background.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

// Only on Qt's X platform: the offscreen platform answers for an X
// connection too, but its windows are none of that connection's.
void SetNativeBackground(QWidget& window, std::uint32_t rgb) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") ||
      !window.testAttribute(Qt::WA_WState_Created)) {
    return;
  }
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* const connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  // Qt's X windows use a true-colour visual whose pixels are 0x00RRGGBB, the
  // layout of its backing store's images.
  const std::uint32_t pixel = rgb & 0xFFFFFFu;
  xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window.winId()),
                               XCB_CW_BACK_PIXEL, &pixel);
}
