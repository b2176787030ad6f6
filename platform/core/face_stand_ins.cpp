/*
 * Tests the face name case by case, the first match deciding the families and the serif flag.
 */
#include "core/face_stand_ins.h"

#include "core/text_encoding.h"

FaceStandIns StandInsFor(std::string_view faceName) {
  if (IsSymbolFace(faceName)) return {{"DejaVu Sans", "Liberation Sans", "Arial"}, false};
  // Matching is case-sensitive: "arial" stands for itself.
  if (faceName == "Arial" || faceName == "MS Sans Serif") {
    return {{"Liberation Sans", "Arial", "Helvetica"}, false};
  }
  if (faceName == "Times New Roman") return {{"Liberation Serif", "Times New Roman"}, true};
  return {{std::string(faceName)}, false};
}
