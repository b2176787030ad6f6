#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The words the user reads or hears, in the user's language. Every message is
// looked up by its English text in the program's gettext catalogues (domain
// "quorvant"); where no catalogue has it, as in English and in the C locale,
// the English text itself is the answer. Texts are UTF-8.
//
// The build links the lookup of the window system in use: the C library's
// gettext on the desktop, the catalogue the page loaded in a browser.
// scripts/update-po extracts the messages from calls of Tr, TrN and TrNoop.

// Chooses the user's language as gettext does (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and opens its catalogue. Called once, before the first lookup.
void StartTranslation();

// `english` in the user's language.
std::string Tr(const char* english);

// The form of a message with a count that the user's language takes for
// `count` ("%d block" for 1, "%d blocks" otherwise in English).
std::string TrN(const char* singular, const char* plural, long count);

// Marks `english` for the catalogues without translating it where it stands:
// a text that is translated where it is shown (an error's message) is written
// so.
constexpr const char* TrNoop(const char* english) {
  return english;
}

// `pattern` with its directives filled in: %s and %d take the next of `args`,
// %1$s and %1$d (and so on) the one numbered, as translators write them to
// reorder a sentence; %% is a percent sign. A directive without an argument
// stays as written.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// Fill with whole numbers and texts mixed.
inline std::string Arg(long number) {
  return std::to_string(number);
}
