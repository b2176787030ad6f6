#pragma once

#include <QFont>
#include <string>

#include "core/glyph_source.h"
#include "core/graphics.h"

// The Qt font that stands in for a face name at a pixel size.
QFont FontAtPixelSize(const std::string& faceName, int pixelSize);
// The Qt font for a font request, sized as the canvas sizes it with `glyphs`,
// for the controls that Qt draws.
QFont QFontFor(const TFont& font, GlyphSource& glyphs);
