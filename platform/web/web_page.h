#pragma once
// What the page's address says to the program, and what the page shows beside the canvas.
#include <string>

// The address's fragment with its '#' ("#level=..."), empty when it has none.
std::string PageFragment();
// True once after a level link was opened in this tab since the page was, or since it was
// last asked (only the fragment changed, so the page did not load again).
bool NewLevelLinked();
// The browser's languages, the preferred first, as "en-US,de" (navigator.languages).
std::string BrowserLanguages();
// The page's own texts (elements marked data-tr in index.html: the touch bar's labels and
// accessible names, the notices) in the language the game shows now.
void TranslatePage();
// The address of the file name in the page's folder: the game's index.html beside the editor.
std::string AddressBeside(const std::string& name);
// The link in the page's #link element, if it has one, shown and followable; the code
// beside it, selectable.
void ShowLinkOnPage(const std::string& link, const std::string& code);
// The editor's page: which of its touch buttons the mode wants and a number entry's line
// (cv_editor_mode), and a line of its own.
void ShowEditorModeOnPage(const std::string& mode, const std::string& yes_code,
                          const std::string& entry);
void ShowStatusOnPage(const std::string& text);
