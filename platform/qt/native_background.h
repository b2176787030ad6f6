#pragma once

#include <QWidget>
#include <cstdint>

// Gives a top-level widget's native window a background of one colour
// (0x00RRGGBB), which the window system shows where the window has pixels
// that Qt's backing store does not reach. At a scale that is not whole, a
// window the window manager sizes in device pixels can be a column or row
// wider than Qt's image of it: a width of 1924 at 1.75 is 1099 logical
// pixels, whose image is 1923 wide. Qt leaves its X windows without a
// background, so that pixel would keep whatever the screen showed there
// before the window grew. Does nothing where the window system keeps no
// such background (Wayland, the offscreen platform) or the window has no
// native window yet.
void SetNativeBackground(QWidget& window, std::uint32_t rgb);
