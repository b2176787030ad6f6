#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/face_selection.h"
#include "core/glyph_source.h"
#include "core/graphics.h"
#include "core/text_encoding.h"

// One font (face name and height) at one device pixel ratio: its layout and
// the glyphs of its 256 bytes and of the code points drawn, each asked of the
// glyph source the first time it is drawn or measured and kept from then on.
class CachedFace {
 public:
  CachedFace(GlyphSource& source, const TFont& font, double devicePixelRatio);

  bool Matches(const TFont& font, double devicePixelRatio) const {
    return font.Height == height_ && devicePixelRatio == ratio_ && font.Name == name_;
  }
  const FaceLayout& Layout() const { return layout_; }
  // The glyph that a byte of text shows in this face (Windows-1252, or Adobe
  // Symbol in the face "Symbol").
  const GlyphImage& ForByte(GlyphSource& source, unsigned char byte);
  // The glyph of a Unicode code point, for text that comes as code points.
  const GlyphImage& ForCodePoint(GlyphSource& source, char32_t codePoint);

 private:
  std::string name_;
  int height_;
  double ratio_;
  FaceLayout layout_;
  ByteDecoder decode_;
  std::array<std::unique_ptr<GlyphImage>, 256> glyphs_;
  std::map<char32_t, GlyphImage> byCodePoint_;
};

// The faces a canvas has drawn with. Finding one allocates nothing; a font
// not seen before is resolved once. The cache keeps at most a few dozen faces
// and starts afresh beyond that, and when asked with another glyph source.
class GlyphCache {
 public:
  CachedFace& FaceFor(GlyphSource& source, const TFont& font, double devicePixelRatio);

 private:
  static constexpr std::size_t kMostFaces = 64;
  GlyphSource* source_ = nullptr;
  std::vector<std::unique_ptr<CachedFace>> faces_;
  CachedFace* last_ = nullptr;
};
