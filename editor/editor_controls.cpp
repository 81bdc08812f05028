#include "editor_controls.h"

namespace {
constexpr TControl kControls[] = {
    {"Linksklick ins Leere", "Stein in aktueller Farbe und Fraktion setzen",
     "left click on empty space", "place a brick of the current colour and faction"},
    {"Linksziehen", "Stein verschieben (den obersten unter dem Zeiger)", "left drag on a brick",
     "move it (the topmost brick under the pointer)"},
    {"Rechtsklick", "Stein löschen", "right click on a brick", "delete it"},
    {"1, 2, 3", "Farbe von Knopf 1, 2 oder 3", "1, 2, 3", "the colour of button 1, 2 or 3"},
    {"Tab", "nächste Variante: andere Farbe, gleiche Summe", "Tab",
     "the next look-alike: another colour with the same checksum"},
    {"F", "neue Steine: Enemy oder Player", "F", "new bricks: Enemy or Player"},
    {"G", "8-Pixel-Raster an/aus", "G", "the 8-pixel grid on or off"},
    {"Strg+Z", "rückgängig", "Ctrl+Z", "undo"},
    {"Strg+Y, Strg+Umschalt+Z", "wiederholen", "Ctrl+Y, Ctrl+Shift+Z", "redo"},
    {"Strg+S", "unter der aktuellen Levelnummer speichern", "Ctrl+S",
     "save under the current level number"},
    {"Strg+Umschalt+S", "unter anderer Levelnummer speichern", "Ctrl+Shift+S",
     "save under another level number"},
    {"Strg+O", "anderes Level öffnen", "Ctrl+O", "open another level"},
    {"P", "Level probespielen; Escape kehrt zurück", "P", "play-test the level; Escape comes back"},
    {"T", "Teilen: Link in die Zwischenablage, Code zeigen", "T",
     "share: the level's link to the clipboard, its code shown"},
    {"Strg+V", "Level-Code oder Link als neues eigenes Level", "Ctrl+V",
     "a level code or link from the clipboard as a new own level"},
    {"F1", "diese Hilfe; jede Taste schließt sie", "F1",
     "these controls over the level, until any key"},
    {"Escape, Fenster schließen", "beenden (fragt bei Ungespeichertem)",
     "Escape, closing the window", "quit (asks first when there are unsaved changes)"},
};
}  // namespace

std::span<const TControl> EditorControls() {
  return kControls;
}
