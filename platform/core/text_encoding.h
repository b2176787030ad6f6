#pragma once

#include <string>
#include <string_view>

// Texts are single-byte strings. Ordinary faces read them as Windows-1252; the
// face "Symbol" reads them in the Adobe Symbol encoding. A byte that the
// encoding leaves unassigned yields U+FFFD.
char16_t Windows1252ToUnicode(unsigned char byte);
char16_t AdobeSymbolToUnicode(unsigned char byte);

bool IsSymbolFace(std::string_view faceName);

// How a face reads a byte of text: Adobe Symbol for "Symbol", Windows-1252
// for every other face.
using ByteDecoder = char16_t (*)(unsigned char byte);
ByteDecoder DecoderFor(std::string_view faceName);
