#include "web_page.h"

#include <emscripten.h>

#include "translate.h"

std::string PageFragment() {
  return emscripten_run_script_string("location.hash");
}

std::string BrowserLanguages() {
  return emscripten_run_script_string("(navigator.languages || [navigator.language]).join()");
}

// The page keeps its German texts and takes their translation by the game's catalogue,
// one a line in its order.
void TranslatePage() {
  const std::string german = emscripten_run_script_string("Module.cvPage.germanTexts()");
  std::string translated;
  for (std::size_t start = 0; start <= german.size();) {
    std::size_t end = german.find('\n', start);
    if (end == std::string::npos) end = german.size();
    translated += Tr(german.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  EM_ASM({ Module.cvPage.showTexts(UTF8ToString($0), UTF8ToString($1)); }, translated.c_str(),
         LanguageCode(Language()));
}

// name is the program's own, never the address's: it needs no quoting.
std::string AddressBeside(const std::string& name) {
  return emscripten_run_script_string(("new URL('" + name + "', location.href).href").c_str());
}

void ShowLinkOnPage(const std::string& link) {
  EM_ASM(
      {
        const a = document.getElementById('link');
        if (!a) return;
        a.href = a.textContent = UTF8ToString($0);
        a.hidden = false;
      },
      link.c_str());
}
