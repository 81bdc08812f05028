#include "web_page.h"

#include <emscripten.h>

std::string PageFragment() {
  return emscripten_run_script_string("location.hash");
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
