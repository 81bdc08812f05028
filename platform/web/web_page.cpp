/*
 * Thin wrappers that pass texts between the program and its page, reading each sized text through
 * TextFromPage.
 */
#include "web_page.h"

#include "page_calls.h"
#include "translate.h"

std::string PageFragment() {
  return TextFromPage(cv_page_fragment);
}

bool NewLevelLinked() {
  return cv_new_level_link() != 0;
}

std::string BrowserLanguages() {
  return TextFromPage(cv_browser_languages);
}

// The page keeps its German texts and takes their translation by the game's catalogue,
// one a line in its order.
void TranslatePage() {
  const std::string german = TextFromPage(cv_german_texts);
  std::string translated;
  // The <= means one line more is translated than there are newlines: "a\nb" gives Tr(a) and
  // Tr(b), "a\n" also translates an empty last line, and an empty text still yields "Tr("")\n", so
  // every line keeps its place.
  for (std::size_t start = 0; start <= german.size();) {
    std::size_t end = german.find('\n', start);
    if (end == std::string::npos) end = german.size();
    translated += Tr(german.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  cv_show_texts(translated.c_str(), LanguageCode(Language()));
}

std::string AddressBeside(const std::string& name) {
  return TextFromPage(
      [&name](char* text, int size) { return cv_address_beside(name.c_str(), text, size); });
}

void ShowLinkOnPage(const std::string& link, const std::string& code) {
  cv_show_link(link.c_str(), code.c_str());
}

void ShowEditorModeOnPage(const std::string& mode, const std::string& yes_code,
                          const std::string& entry) {
  cv_editor_mode(mode.c_str(), yes_code.c_str(), entry.c_str());
}

void ShowStatusOnPage(const std::string& text) {
  cv_show_status(text.c_str());
}
