#pragma once
// The language every text is shown in. The game's texts are German and are
// the message ids of the gettext catalogue; English comes from its
// compiled catalogue (po/en.po). German needs no catalogue.
#include <optional>
#include <string>
#include <string_view>

#include "catalogue.h"

enum class TLanguage { kGerman, kEnglish };

// Marks a text for xgettext where it is kept; Tr translates it where it is shown.
constexpr const char* N_(const char* german) {
  return german;
}

// The German text in the language shown now; the German itself when the
// catalogue lacks it.
const char* Tr(const char* german);
std::string Tr(const std::string& german);

TLanguage Language();
void SetLanguage(TLanguage language);
// Taken over as the English texts.
void SetEnglishCatalogue(TCatalogue catalogue);

// "de" and "en", as the settings keep them and catalogues are named.
const char* LanguageCode(TLanguage language);
std::optional<TLanguage> LanguageFromCode(std::string_view code);

// As gettext chooses: the locale is the first set of LC_ALL, LC_MESSAGES and
// LANG; a "C" or "POSIX" locale (or none) is untranslated, German. Any other
// takes the first language of LANGUAGE (a colon list) that the game has, or
// without LANGUAGE the locale's own; English when none is known. Null stands
// for unset.
struct TLocaleEnvironment {
  const char* language = nullptr;
  const char* lc_all = nullptr;
  const char* lc_messages = nullptr;
  const char* lang = nullptr;
};
TLanguage LanguageOfLocale(const TLocaleEnvironment& env);
// The first of a list of language tags ("en-US", "de_AT.UTF-8") the game has,
// split at separator; nullopt when none.
std::optional<TLanguage> FirstKnownLanguage(std::string_view list, char separator);
// The browser's languages (navigator.languages, comma-separated) as LanguageOfLocale takes a
// locale: German without any, else the first the game has, else English.
TLanguage LanguageOfBrowser(std::string_view languages);
