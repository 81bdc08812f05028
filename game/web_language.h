#pragma once
// The language of a page, the game's and the editor's alike.

// The player's kept choice, else the first of the browser's languages the game knows, else
// German; then the page's own texts in it. Before any text shows.
void StartInPageLanguage();
