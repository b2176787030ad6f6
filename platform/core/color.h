#pragma once

#include <cstdint>

// A colour as 0x00BBGGRR: red in the low byte, then green, then blue. A value
// whose high byte is 0xFF names a system colour by the index in its low byte; it
// is resolved against the window system's palette when something is painted.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clNavy = 0x800000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clSkyBlue = 0xF0CAA6;

constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;

constexpr bool IsSystemColor(TColor color) {
  return (color & 0xFF000000) == clSystemColor;
}

// The plain 0x00BBGGRR colour that a colour shows as on this screen.
TColor ColorToRGB(TColor color);
// Sets the shade a system colour shows as. The window system's backend calls
// this with its palette when it starts and whenever the user changes it.
void SetSystemColor(TColor systemColor, TColor rgb);

constexpr TColor RGB(int red, int green, int blue) {
  return static_cast<TColor>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int GetRValue(TColor color) {
  return static_cast<int>(color & 0xFF);
}
constexpr int GetGValue(TColor color) {
  return static_cast<int>(color >> 8 & 0xFF);
}
constexpr int GetBValue(TColor color) {
  return static_cast<int>(color >> 16 & 0xFF);
}
