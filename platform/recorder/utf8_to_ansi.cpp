/*
 * Decodes UTF-8 one sequence at a time and looks up each code point in Windows-1252, giving one
 * output character per sequence.
 */
#include "recorder/utf8_to_ansi.h"

#include "core/text_encoding.h"

namespace {

// The length of the UTF-8 sequence that starts with `lead`, and its value bits.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

char ToAnsi(char32_t codePoint) {
  for (int byte = 0; byte < 256; ++byte) {
    if (Windows1252ToUnicode(static_cast<unsigned char>(byte)) == codePoint)
      return static_cast<char>(byte);
  }
  return '?';
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string text;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = SequenceLength(lead);
    // A byte that can start no sequence, or a sequence cut off by the end, costs one '?' and one
    // byte.
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      text += '?';
      ++i;
      continue;
    }
    // The mask keeps the lead's value bits: E2 82 AC has length 3, so E2 & 0F gives 2, and the
    // loop makes 20AC.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      codePoint = codePoint << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    text += ToAnsi(codePoint);
    i += static_cast<std::size_t>(length);
  }
  return text;
}
