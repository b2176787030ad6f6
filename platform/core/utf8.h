#pragma once

#include <string>
#include <string_view>

// The code points of a UTF-8 text (as window systems and the translation
// catalogues give text). A byte that starts no well-formed sequence becomes
// U+FFFD, and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view utf8);
