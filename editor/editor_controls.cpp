/*
 * A fixed table of the editor's controls and the one accessor that hands it out. Each entry pairs
 * a German key name and description, wrapped in N_ so they can be collected for translation, with
 * plain English ones. Tr is applied to the German pair only when F1 draws them (DrawHelp). The
 * English pair is printed as it stands. The table's order is the order in which both lists appear.
 */
#include "editor_controls.h"

namespace {
// Four strings per entry, in TControl's field order: German keys, German action, English keys,
// English action.
constexpr TControl kControls[] = {
    {N_("Linksklick ins Leere"), N_("Stein in aktueller Farbe und Fraktion setzen"),
     "left click on empty space", "place a brick of the current colour and faction"},
    {N_("Linksziehen"), N_("Stein verschieben (den obersten unter dem Zeiger)"),
     "left drag on a brick", "move it (the topmost brick under the pointer)"},
    {N_("Rechtsklick"), N_("Stein löschen"), "right click on a brick", "delete it"},
    {N_("1, 2, 3"), N_("Farbe von Knopf 1, 2 oder 3"), "1, 2, 3", "the colour of button 1, 2 or 3"},
    {N_("Tab"), N_("nächste Variante: andere Farbe, gleiche Summe"), "Tab",
     "the next look-alike: another colour, the same checksum"},
    {N_("H"), N_("Hilfen an/aus: jeder Stein zeigt die Ziffer des Knopfs, der ihn zerstört"), "H",
     "the assists on/off: each brick shows its button's digit"},
    {N_("F"), N_("neue Steine: Enemy oder Player"), "F", "new bricks: Enemy or Player"},
    {N_("G"), N_("8-Pixel-Raster an/aus"), "G", "the 8-pixel grid on or off"},
    {N_("Strg+Z"), N_("rückgängig"), "Ctrl+Z", "undo"},
    {N_("Strg+Y, Strg+Umschalt+Z"), N_("wiederholen"), "Ctrl+Y, Ctrl+Shift+Z", "redo"},
    {N_("Strg+S"), N_("unter der aktuellen Levelnummer speichern"), "Ctrl+S",
     "save under the current level number"},
    {N_("Strg+Umschalt+S"), N_("unter anderer Levelnummer speichern"), "Ctrl+Shift+S",
     "save under another level number"},
    {N_("Strg+O"), N_("anderes Level öffnen"), "Ctrl+O", "open another level"},
    {N_("P"), N_("Level probespielen; Escape kehrt zurück"), "P",
     "play-test the level; Escape returns to editing"},
    {N_("T"), N_("Teilen: Code und Link in die Zwischenablage und zeigen"), "T",
     "share: the level's code and link to the clipboard, and shown"},
    {N_("Strg+V"), N_("Level-Code oder Link als neues eigenes Level"), "Ctrl+V",
     "paste a level code or link as a new level of your own"},
    {N_("F1"), N_("diese Hilfe; jede Taste schließt sie"), "F1",
     "these controls over the level, until any key"},
    {N_("Escape, Fenster schließen"), N_("beenden (fragt bei Ungespeichertem)"),
     "Escape, closing the window", "quit (asks first when there are unsaved changes)"},
};
}  // namespace

// The span covers the whole array, which has static storage, so callers may keep it for the
// program's lifetime.
std::span<const TControl> EditorControls() {
  return kControls;
}
