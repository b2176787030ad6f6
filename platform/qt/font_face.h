#pragma once

#include <QFont>
#include <string>

#include "graphics.h"

// The Qt font that stands in for a face name at a pixel size: "Arial" and
// "Times New Roman" have metric-compatible Liberation faces; "Symbol" is drawn
// from its Unicode equivalents in a face that has the Greek and mathematical
// glyphs.
QFont FontAtPixelSize(const std::string& faceName, int pixelSize);
// The Qt font for a font request, sized by the drawing core's rule, for the
// controls that Qt draws.
QFont QFontFor(const TFont& font);
