#include "language_setting.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assists_setting.h"
#include "game.h"
#include "notices.h"
#include "player_data.h"

namespace {
constexpr const char* kKey = "language";
// Beside the program in a build; share/locale from lib/games/chromavolley when installed.
constexpr const char* kCatalogueFolders[] = {"locale", "../../../share/locale"};
}  // namespace

std::string CatalogueFile(const std::string& folder, TLanguage language) {
  return folder + "/" + LanguageCode(language) + "/LC_MESSAGES/" + kTextDomain + ".mo";
}

bool LoadEnglishCatalogue(std::string* error) {
  for (const char* folder : kCatalogueFolders) {
    TCatalogue catalogue;
    if (catalogue.Load(CatalogueFile(folder, TLanguage::kEnglish), error)) {
      SetEnglishCatalogue(std::move(catalogue));
      return true;
    }
  }
  return false;
}

std::optional<TLanguage> LoadLanguageSetting(const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  const TSettings settings = ReadSettings(SettingsPath(folder));
  const auto it = settings.find(kKey);
  return it == settings.end() ? std::nullopt : LanguageFromCode(it->second);
}

int SaveLanguageSetting(const std::string& folder, TLanguage language) {
  if (folder.empty()) return 0;
  const std::string path = SettingsPath(folder);
  TSettings settings = ReadSettings(path);
  settings[kKey] = LanguageCode(language);
  return WriteSettings(path, settings);
}

TLanguage ChosenLanguage(const std::string& folder, TLanguage locale) {
  return LoadLanguageSetting(folder).value_or(locale);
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

void KeepLanguageSetting(TGame& game, const std::string& folder) {
  game.onLanguageChanged = [&game, folder](TLanguage language) {
    if (const int error = SaveLanguageSetting(folder, language))
      game.Notice(std::string(Tr("Spracheinstellung kann nicht gespeichert werden (")) +
                      WriteErrorText(error) + "):",
                  SettingsPath(folder),
                  "chromavolley: cannot keep the language setting in " + SettingsPath(folder) +
                      ": " + std::strerror(error));
  };
}
