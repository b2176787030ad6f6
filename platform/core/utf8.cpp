#include "core/utf8.h"

#include <optional>

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte
// that starts none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The code point of the sequence of `length` bytes at `at`; none when its
// continuation bytes are not all 10xxxxxx or it lies beyond Unicode.
std::optional<char32_t> Decode(std::string_view at, std::size_t length) {
  char32_t codePoint = static_cast<unsigned char>(at[0]) & (0x7F >> (length == 1 ? 0 : length));
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(at[k]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    codePoint = codePoint << 6 | (byte & 0x3F);
  }
  if (codePoint > 0x10FFFF) return std::nullopt;
  return codePoint;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string text;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[i]));
    const std::optional<char32_t> codePoint =
        length == 0 || i + length > utf8.size() ? std::nullopt : Decode(utf8.substr(i), length);
    text += codePoint.value_or(U'\uFFFD');
    i += codePoint ? length : 1;
  }
  return text;
}
