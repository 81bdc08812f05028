#pragma once
// The language the game and the editor show: the player's choice (L on the
// start screen) when the settings hold one, else the locale's.
#include <optional>
#include <string>

#include "translate.h"

class TGame;

inline constexpr const char* kTextDomain = "chromavolley";
// Where a catalogue lies below a folder of catalogues.
std::string CatalogueFile(const std::string& folder, TLanguage language);
// The English catalogue, from beside the program (a build) or from the
// installed tree's share/locale; false when neither holds it.
bool LoadEnglishCatalogue(std::string* error);

// The language the settings keep; nullopt without a folder, a file or the key.
std::optional<TLanguage> LoadLanguageSetting(const std::string& folder);
// Keeps the file's other settings; nothing without a folder. 0, or the errno.
int SaveLanguageSetting(const std::string& folder, TLanguage language);
// The locale's language, from this process's environment.
TLanguage LocaleLanguage();
// Loads the English catalogue (a note on stderr when it is missing) and sets
// the language chosen for folder's player.
void StartInChosenLanguage(const std::string& folder, TLanguage locale);
// The settings' language, else the locale's: set before the game is made,
// so that its first notices are in it too.
TLanguage ChosenLanguage(const std::string& folder, TLanguage locale);
// Every change made with L is kept; a failure to keep it is a notice.
void KeepLanguageSetting(TGame& game, const std::string& folder);
