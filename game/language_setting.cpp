/*
 * Picks the language shown at start. The English catalogue is looked for in each catalogue folder
 * in turn. Then a language kept under the "language" key of the player's settings wins over the
 * locale's. StartInChosenLanguage loads the catalogue before it calls SetLanguage, and when no
 * catalogue is found it only notes that on stderr and goes on.
 */
#include "language_setting.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* kKey = "language";
// Beside the program in a build; share/locale from lib/games/chromavolley when installed.
constexpr const char* kCatalogueFolders[] = {"locale", "../../../share/locale"};
}  // namespace

std::string CatalogueFile(const std::string& folder, TLanguage language) {
  return folder + "/" + LanguageCode(language) + "/LC_MESSAGES/" + kTextDomain + ".mo";
}

bool LoadEnglishCatalogue(std::string* error) {
  // Folders are tried in order and the first catalogue that loads is kept; false comes only after
  // every folder has failed.
  for (const char* folder : kCatalogueFolders) {
    TCatalogue catalogue;
    if (catalogue.Load(CatalogueFile(folder, TLanguage::kEnglish), error)) {
      SetEnglishCatalogue(std::move(catalogue));
      return true;
    }
  }
  return false;
}

std::optional<TLanguage> LanguageSetting(const TSettingsFile& settings) {
  const std::optional<std::string> code = settings.Get(kKey);
  return code ? LanguageFromCode(*code) : std::nullopt;
}

int KeepLanguageSetting(TSettingsFile& settings, TLanguage language) {
  return settings.Set(kKey, LanguageCode(language));
}

TLanguage ChosenLanguage(const std::string& folder, TLanguage locale) {
  // Reads the settings file from folder again on each call; when it keeps no language, locale is
  // used.
  return LanguageSetting(TSettingsFile(folder)).value_or(locale);
}

TLanguage LocaleLanguage() {
  return LanguageOfLocale({std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                           std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

void StartInChosenLanguage(const std::string& folder, TLanguage locale) {
  std::string error;
  if (!LoadEnglishCatalogue(&error))
    std::fprintf(stderr, "chromavolley: no English catalogue (%s); German only\n", error.c_str());
  SetLanguage(ChosenLanguage(folder, locale));
}
