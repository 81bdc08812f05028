#pragma once
// The browser's physical key names (KeyboardEvent.code) as the codes of keys.h.
#include <cstdint>
#include <string_view>

// -1 for a key the game has no code for.
int KeyCodeForDomCode(std::string_view code);
// A key press: a letter by the layout's character (KeyboardEvent.key's one code point,
// 0 when it is none), every other key by code, as keys::LayoutKeyCode reads them.
int KeyCodeForDomKey(std::string_view code, std::uint32_t key);
