/*
 * Keeps one program-wide, non-owning pointer; installing replaces it without destroying anything.
 */
#include "core/glyph_source.h"

namespace {

GlyphSource* installed = nullptr;

}  // namespace

void InstallPlatformGlyphSource(GlyphSource* source) {
  installed = source;
}

GlyphSource* PlatformGlyphSource() {
  return installed;
}
