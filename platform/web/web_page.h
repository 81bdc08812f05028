#pragma once
// What the page's address says to the game.
#include <string>

// The address's fragment with its '#' ("#level=..."), empty when it has none.
std::string PageFragment();
// The browser's languages, the preferred first, as "en-US,de" (navigator.languages).
std::string BrowserLanguages();
// The page's own texts (elements marked data-tr in index.html: the touch bar's labels and
// accessible names, the notices) in the language the game shows now.
void TranslatePage();
