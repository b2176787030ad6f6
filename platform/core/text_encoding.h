#pragma once

#include <string>
#include <string_view>

// Texts are single-byte strings. Ordinary faces read them as Windows-1252; the
// face "Symbol" reads them in the Adobe Symbol encoding. A byte that the
// encoding leaves unassigned yields U+FFFD.
char16_t Windows1252ToUnicode(unsigned char byte);
char16_t AdobeSymbolToUnicode(unsigned char byte);

bool IsSymbolFace(std::string_view faceName);

// The Unicode text that the bytes show in the given face.
std::u16string DecodeText(std::string_view bytes, std::string_view faceName);
