#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "platform/graphics.h"

// The concrete face that a font request selects, with the geometry of its
// character cell: text drawn at y has its baseline at y + Baseline and fills
// CellHeight rows.
struct FontFace {
  QFont Font;
  QFontMetrics Metrics;
  int CellHeight;
  int Baseline;
};

// Resolved once per (name, height) and kept for the life of the program.
const FontFace& FaceFor(const TFont& font);
// Drops the resolved faces, before the window system shuts down.
void ForgetFontFaces();

QString DecodeToQString(const std::string& bytes, const std::string& faceName);

// A Windows-1252 string as Qt text.
inline QString FromAnsi(const std::string& bytes) { return DecodeToQString(bytes, {}); }
