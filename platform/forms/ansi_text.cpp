/*
 * Converts text byte by byte: each one is looked up as a single UTF-16 unit, then appended as one
 * to three UTF-8 bytes.
 */
#include "forms/ansi_text.h"

#include "core/text_encoding.h"

namespace {

// Every Windows-1252 character lies in the Basic Multilingual Plane.
void AppendUtf8(char16_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | code >> 6));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    // The euro sign, U+20AC, comes out as E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | code >> 12));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

std::string AnsiToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  // Where char is signed, bytes from 0x80 up are negative; the cast makes them 128 to 255 for the
  // lookup.
  for (const char byte : bytes)
    AppendUtf8(Windows1252ToUnicode(static_cast<unsigned char>(byte)), text);
  return text;
}
