#pragma once

#include <string>
#include <string_view>
#include <vector>

// The installed faces that stand in for a face name a program asks for, best
// first, and the generic family to fall back on. "Arial" (and "MS Sans Serif")
// and "Times New Roman" have metric-compatible Liberation faces; "Symbol" is
// drawn from its Unicode equivalents in a face that has the Greek and
// mathematical glyphs. Any other name stands for itself.
struct FaceStandIns {
  std::vector<std::string> Families;
  bool Serif = false;
};

FaceStandIns StandInsFor(std::string_view faceName);
