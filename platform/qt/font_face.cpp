#include "qt/font_face.h"

#include <QStringList>
#include <algorithm>

#include "core/face_selection.h"
#include "core/face_stand_ins.h"

QFont FontAtPixelSize(const std::string& faceName, int pixelSize) {
  const FaceStandIns standIns = StandInsFor(faceName);
  QStringList families;
  for (const std::string& family : standIns.Families)
    families.append(QString::fromStdString(family));
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(standIns.Serif ? QFont::Serif : QFont::SansSerif);
  // Qt refuses a pixel size of zero or less, so 1 is the least.
  font.setPixelSize(std::max(1, pixelSize));
  font.setHintingPreference(QFont::PreferFullHinting);
  // This must follow setStyleHint, whose default second argument resets the strategy.
  font.setStyleStrategy(QFont::PreferMatch);
  return font;
}

QFont QFontFor(const TFont& font, GlyphSource& glyphs) {
  return FontAtPixelSize(font.Name, ControlPixelSize(glyphs, font));
}
