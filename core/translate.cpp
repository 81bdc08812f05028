/*
 * Keeps the process's single language and its English catalogue in one static that is built on
 * first use. Tr looks a German id up in that catalogue only while English is set. The language
 * functions choose from a locale environment or a browser list by cutting each tag down to its
 * language part.
 */
#include "translate.h"

#include <utility>

namespace {
// The one language of the process: every screen shows the same.
struct TTranslation {
  TLanguage language = TLanguage::kGerman;
  TCatalogue english;
};

TTranslation& Current() {
  // A function-local static, built on the first call: German with an empty catalogue until the
  // setters change it.
  static TTranslation translation;
  return translation;
}

bool Set(const char* value) {
  // Null and "" both count as unset, so LANG="" falls through to the next variable.
  return value != nullptr && *value != '\0';
}

// "en_GB.UTF-8@euro" -> "en"; "C.UTF-8" -> "C".
std::string_view LanguagePart(std::string_view tag) {
  // A tag without any of these separators is kept whole.
  return tag.substr(0, tag.find_first_of("_-.@"));
}
}  // namespace

const char* Tr(const char* german) {
  const TTranslation& t = Current();
  if (t.language == TLanguage::kGerman) return german;
  const std::string* english = t.english.Find(german);
  // The pointer points into the catalogue and stays valid until SetEnglishCatalogue replaces it.
  return english ? english->c_str() : german;
}

std::string Tr(const std::string& german) {
  const TTranslation& t = Current();
  if (t.language == TLanguage::kGerman) return german;
  const std::string* english = t.english.Find(german);
  return english ? *english : german;
}

TLanguage Language() {
  return Current().language;
}

void SetLanguage(TLanguage language) {
  Current().language = language;
}

void SetEnglishCatalogue(TCatalogue catalogue) {
  Current().english = std::move(catalogue);
}

const char* LanguageCode(TLanguage language) {
  return language == TLanguage::kEnglish ? "en" : "de";
}

std::optional<TLanguage> LanguageFromCode(std::string_view code) {
  if (code == "en") return TLanguage::kEnglish;
  if (code == "de") return TLanguage::kGerman;
  return std::nullopt;
}

std::optional<TLanguage> FirstKnownLanguage(std::string_view list, char separator) {
  while (!list.empty()) {
    const std::size_t end = list.find(separator);
    // Example ("fr:en_US:de", ':'): "fr" is unknown, and "en_US" cuts to "en", giving English.
    // Empty items, as in "::de", cut to "" and are passed over.
    if (auto known = LanguageFromCode(LanguagePart(list.substr(0, end)))) return known;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return std::nullopt;
}

TLanguage LanguageOfBrowser(std::string_view languages) {
  if (languages.empty()) return TLanguage::kGerman;
  // Example: "fr,es" names no language the game has, so it gives English.
  return FirstKnownLanguage(languages, ',').value_or(TLanguage::kEnglish);
}

TLanguage LanguageOfLocale(const TLocaleEnvironment& env) {
  // LC_ALL outranks LC_MESSAGES, which outranks LANG; "C" is used when all are unset.
  const char* locale = Set(env.lc_all)        ? env.lc_all
                       : Set(env.lc_messages) ? env.lc_messages
                       : Set(env.lang)        ? env.lang
                                              : "C";
  const std::string_view part = LanguagePart(locale);
  if (part == "C" || part == "POSIX") return TLanguage::kGerman;
  // As in gettext, LANGUAGE replaces the locale's language, also where it names none we
  // have; but a language without texts of its own gets English, not the German ids.
  return FirstKnownLanguage(Set(env.language) ? env.language : locale, ':')
      .value_or(TLanguage::kEnglish);
}
