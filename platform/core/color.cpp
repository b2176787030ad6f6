#include "core/color.h"

#include <array>

namespace {

// The shades the system colours show as until the window system tells its
// own: those of a plain light desktop theme.
std::array<TColor, 256> DefaultSystemColors() {
  std::array<TColor, 256> shades{};
  shades.fill(RGB(0xF0, 0xF0, 0xF0));
  shades[clWindowText & 0xFF] = clBlack;
  return shades;
}

std::array<TColor, 256>& SystemColors() {
  static std::array<TColor, 256> shades = DefaultSystemColors();
  return shades;
}

}  // namespace

void SetSystemColor(TColor systemColor, TColor rgb) {
  if (IsSystemColor(systemColor)) SystemColors()[systemColor & 0xFF] = rgb & 0x00FFFFFF;
}

TColor ColorToRGB(TColor color) {
  if (!IsSystemColor(color)) return color & 0x00FFFFFF;
  return SystemColors()[color & 0xFF];
}
