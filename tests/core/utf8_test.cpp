// UTF-8 decoded to code points, malformed input included.

#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecodeUtf8, DecodesEachSequenceAndReplacesEachByteThatStartsNone) {
  const struct {
    std::string Utf8;
    std::u32string Decoded;
  } cases[] = {
      {"", U""},
      {"Start \xC2\xA9", U"Start \u00A9"},                                // two bytes
      {"\xD0\x9F\xD1\x83\xD1\x81\xD0\xBA", U"\u041F\u0443\u0441\u043A"},  // Cyrillic
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600"},              // three and four bytes
      {"\xEF\xBF\xBD", U"\uFFFD"},                                        // U+FFFD itself
      {"a\xFF!", U"a\uFFFD!"},                                            // no lead byte
      {"\x80", U"\uFFFD"},                                                // a lone continuation
      {"a\xD0", U"a\uFFFD"},                                              // cut short
      {"\xD0!", U"\uFFFD!"},                                              // not a continuation
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},                  // beyond U+10FFFF
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeUtf8(c.Utf8), c.Decoded) << c.Utf8;
}

}  // namespace
