#include "web_language.h"

#include "language_setting.h"
#include "player_data.h"
#include "translate.h"
#include "web_page.h"

void StartInPageLanguage() {
  const TLanguage browser =
      FirstKnownLanguage(BrowserLanguages(), ',').value_or(TLanguage::kGerman);
  StartInChosenLanguage(PlayerDataFolder(), browser);
  TranslatePage();
}
