#pragma once
// What the page's address says to the program, and what the page shows beside the canvas.
#include <string>

// The address's fragment with its '#' ("#level=..."), empty when it has none.
std::string PageFragment();
// The address of the file name in the page's folder: the game's index.html beside the editor.
std::string AddressBeside(const std::string& name);
// The link in the page's #link element, if it has one, shown and followable.
void ShowLinkOnPage(const std::string& link);
