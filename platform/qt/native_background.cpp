#include "qt/native_background.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

void SetNativeBackground(QWidget& window, std::uint32_t rgb) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || !window.testAttribute(Qt::WA_WState_Created)) return;
  // Qt's X windows use a true-colour visual whose pixels are 0x00RRGGBB, the
  // layout of its backing store's images.
  const std::uint32_t pixel = rgb & 0xFFFFFFu;
  xcb_change_window_attributes(x11->connection(), static_cast<xcb_window_t>(window.winId()),
                               XCB_CW_BACK_PIXEL, &pixel);
}
