#include <string>

#include "forms/translation.h"
#include "web/web_page.h"

namespace {

// The page's word for `english` (with a count, the form for it), or `fallback`
// when its catalogue has none.
std::string PageWord(const char* english, const char* plural, long count, const char* fallback) {
  const int length = quorvant_page_translate(english, plural, count);
  if (length < 0) return fallback;
  std::string word(static_cast<std::size_t>(length), '\0');
  quorvant_page_take_word(word.data(), length + 1);
  return word;
}

}  // namespace

// The page chose the language and loaded its catalogue before the program
// started.
void StartTranslation() {}

std::string Tr(const char* english) {
  return PageWord(english, nullptr, 0, english);
}

std::string TrN(const char* singular, const char* plural, long count) {
  return PageWord(singular, plural, count, count == 1 ? singular : plural);
}
