#pragma once
// The browser's physical key names (KeyboardEvent.code) as the codes of keys.h.
#include <string_view>

// -1 for a key the game has no code for.
int KeyCodeForDomCode(std::string_view code);
