#pragma once
// What the page's address says to the game.
#include <string>

// The address's fragment with its '#' ("#level=..."), empty when it has none.
std::string PageFragment();
