/*
 * Fills a message pattern in one pass from left to right. Fill copies plain text, and at a percent
 * sign that is not doubled it asks ReadDirective which argument is meant and where the directive
 * ends. Inserted arguments are not scanned again, so a percent sign in one stays as it is.
 */
#include "forms/translation.h"

#include <cctype>
#include <cstddef>

namespace {

// The argument a directive at `at` (just after its %) names, and where the
// directive ends; npos for no directive there.
struct Directive {
  std::size_t argument = 0;
  std::size_t end = std::string_view::npos;
};

Directive ReadDirective(std::string_view pattern, std::size_t at, std::size_t& next) {
  std::size_t digits = at;
  while (digits < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[digits])))
    ++digits;
  const bool numbered = digits > at && digits < pattern.size() && pattern[digits] == '$';
  const std::size_t kind = numbered ? digits + 1 : at;
  if (kind >= pattern.size() || (pattern[kind] != 's' && pattern[kind] != 'd')) return {};
  // Only an unnumbered directive moves the counter on, so in "%2$s %s" the second one takes the
  // first argument.
  if (!numbered) return {next++, kind + 1};
  std::size_t number = 0;
  // Stopping once the number passes 1000 keeps a long row of digits from overflowing.
  for (std::size_t i = at; i < digits && number <= 1000; ++i)
    number = number * 10 + static_cast<std::size_t>(pattern[i] - '0');
  if (number == 0) return {};
  return {number - 1, kind + 1};
}

}  // namespace

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  std::size_t next = 0;
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t percent = pattern.find('%', at);
    text.append(pattern.substr(at, percent - at));
    if (percent == std::string_view::npos) break;
    if (percent + 1 < pattern.size() && pattern[percent + 1] == '%') {
      text += '%';
      at = percent + 2;
      continue;
    }
    const Directive directive = ReadDirective(pattern, percent + 1, next);
    if (directive.end == std::string_view::npos || directive.argument >= args.size()) {
      text += '%';
      // Only the sign is consumed; what follows is copied as ordinary text on the next pass, so
      // "%5d" comes out as written.
      at = percent + 1;
      continue;
    }
    text.append(*(args.begin() + directive.argument));
    at = directive.end;
  }
  return text;
}
