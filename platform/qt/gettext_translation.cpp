#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <system_error>

#include "forms/translation.h"
#include "qt/qt_translation.h"

namespace {

constexpr const char* kDomain = "quorvant";

// Until the program starts translating, every text is its English self: tests
// and tools that never call StartTranslation read the program's own words
// whatever the environment's language.
bool started = false;

// Where the catalogues are: share/locale beside the folder the program is in,
// which is /usr/share/locale for /usr/bin/quorvant and the build tree's
// share/locale for a program run from the build; the configured place when
// that folder does not exist.
std::string CatalogueFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = program.parent_path().parent_path() / "share" / "locale";
    if (std::filesystem::is_directory(beside, error)) return beside.string();
  }
  return QUORVANT_LOCALEDIR;
}

}  // namespace

void StartTranslation() {
  std::setlocale(LC_ALL, "");
  bindtextdomain(kDomain, CatalogueFolder().c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  textdomain(kDomain);
  started = true;
}

bool TranslationStarted() {
  return started;
}

std::string Tr(const char* english) {
  return started ? dgettext(kDomain, english) : english;
}

std::string TrN(const char* singular, const char* plural, long count) {
  if (!started) return count == 1 ? singular : plural;
  // No count is below zero; one that were would take the form of zero.
  return dngettext(kDomain, singular, plural, count < 0 ? 0UL : static_cast<unsigned long>(count));
}
