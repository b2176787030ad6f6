#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QString>
#include <string>

#include "graphics.h"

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

// A text as a face shows it, laid out once: its advance, the box its ink
// covers relative to a pen position on the baseline, and its glyphs placed
// below a line whose baseline lies Ascent pixels down.
struct TextShape {
  int Width;
  QRect Ink;
  QList<QGlyphRun> Runs;
  qreal Ascent;
};

// The shape of a text in the face that `font` selects. A program draws the
// same few texts again and again, so the first few hundred texts of each face
// are worked out once and kept; drawing them then allocates nothing for them.
TextShape ShapeOf(const TFont& font, const std::string& text);

QString DecodeToQString(const std::string& bytes, const std::string& faceName);

// A Windows-1252 string as Qt text.
inline QString FromAnsi(const std::string& bytes) {
  return DecodeToQString(bytes, {});
}
