#pragma once
// The language the game and the editor show: the player's choice (L on the
// start screen) when the settings hold one, else the locale's.
#include <optional>
#include <string>

#include "settings_file.h"
#include "translate.h"

inline constexpr const char* kTextDomain = "chromavolley";
// Where a catalogue lies below a folder of catalogues.
std::string CatalogueFile(const std::string& folder, TLanguage language);
// The English catalogue, from beside the program (a build) or from the
// installed tree's share/locale; false when neither holds it.
bool LoadEnglishCatalogue(std::string* error);

// The language the settings keep, if they keep one.
std::optional<TLanguage> LanguageSetting(const TSettingsFile& settings);
// 0, or the errno of the failed write.
int KeepLanguageSetting(TSettingsFile& settings, TLanguage language);
// The locale's language, from this process's environment.
TLanguage LocaleLanguage();
// Loads the English catalogue (a note on stderr when it is missing) and sets
// the language chosen for folder's player.
void StartInChosenLanguage(const std::string& folder, TLanguage locale);
// The settings' language, else the locale's: set before the game is made,
// so that its first notices are in it too.
TLanguage ChosenLanguage(const std::string& folder, TLanguage locale);
