/*
 * Finds or builds the face for a font and ratio, whose glyphs are then rendered on first use. A
 * face keeps no pointer to its source, so glyph lookups need the one given to FaceFor.
 */
#include "core/glyph_cache.h"

CachedFace::CachedFace(GlyphSource& source, const TFont& font, double devicePixelRatio)
    : name_(font.Name),
      height_(font.Height),
      ratio_(devicePixelRatio),
      layout_(SelectFace(source, font.Name, font.Height)),
      decode_(DecoderFor(font.Name)) {}

const GlyphImage& CachedFace::ForByte(GlyphSource& source, unsigned char byte) {
  std::unique_ptr<GlyphImage>& glyph = glyphs_[byte];
  if (glyph == nullptr) {
    glyph =
        std::make_unique<GlyphImage>(source.Glyph(name_, layout_.PixelSize, ratio_, decode_(byte)));
  }
  return *glyph;
}

const GlyphImage& CachedFace::ForCodePoint(GlyphSource& source, char32_t codePoint) {
  const auto found = byCodePoint_.find(codePoint);
  if (found != byCodePoint_.end()) return found->second;
  // Map nodes never move, so glyph references returned earlier survive this insertion.
  return byCodePoint_.emplace(codePoint, source.Glyph(name_, layout_.PixelSize, ratio_, codePoint))
      .first->second;
}

CachedFace& GlyphCache::FaceFor(GlyphSource& source, const TFont& font, double devicePixelRatio) {
  if (&source != source_) {
    faces_.clear();
    last_ = nullptr;
    source_ = &source;
  }
  if (last_ != nullptr && last_->Matches(font, devicePixelRatio)) return *last_;
  for (const auto& face : faces_) {
    if (face->Matches(font, devicePixelRatio)) {
      last_ = face.get();
      return *last_;
    }
  }
  // With 64 faces held, a 65th font drops them all, which ends every CachedFace reference handed
  // out before.
  if (faces_.size() == kMostFaces) faces_.clear();
  faces_.push_back(std::make_unique<CachedFace>(source, font, devicePixelRatio));
  last_ = faces_.back().get();
  return *last_;
}
