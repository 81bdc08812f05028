/*
 * Sets the language from the player's folder and the browser, then translates the page.
 */
#include "web_language.h"

#include "language_setting.h"
#include "player_data.h"
#include "translate.h"
#include "web_page.h"

void StartInPageLanguage() {
  StartInChosenLanguage(PlayerDataFolder(), LanguageOfBrowser(BrowserLanguages()));
  TranslatePage();
}
