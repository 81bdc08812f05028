#include "web_page.h"

#include <emscripten.h>

std::string PageFragment() {
  return emscripten_run_script_string("location.hash");
}
