/*
 * Picks the help's lines for where the game runs and shows them. Each line in the table carries a
 * mask of the places it belongs to. HelpLines keeps, in table order, the lines whose mask has the
 * place's bit. HelpForPage joins those lines into one text, and DrawHelp hands that text to the
 * platform before it draws the same lines in two columns on a black box.
 */
#include "help.h"

namespace {
// The box's left edge, top and width, the step between lines, and how far right of the keys column
// the text of what they do starts.
constexpr int kX = 40, kY = 64, kW = 944, kLine = 20, kKeys = 200;

// Where a line shows.
enum : unsigned { kDesktop = 1, kPage = 2, kTouch = 4, kKeyboard = kDesktop | kPage };
// A line's where is a mask of these bits: kEverywhere shows it in all three places, and kKeyboard
// shows it on the desktop and on a page not used by touch.
constexpr unsigned kEverywhere = kDesktop | kPage | kTouch;

// One row of the table: keys is empty for prose, and goes_on joins the row to the line shown just
// before it.
struct TPlacedLine {
  unsigned where;
  const char* keys;
  const char* what;
  bool goes_on = false;
};

// The rise's times follow from the rules: a fired brick starts one canvas
// height (768) below its circle and rises 3 pixels a frame of 16 ms, so it
// reaches the circle after 4.1 s and comes into view after y / 3 frames,
// 3 s for a circle just above the buttons (y 568). HelpTest keeps them true.
constexpr TPlacedLine kLines[] = {
    {kDesktop, "", N_("Hilfe – eine Taste oder ein Klick schließt sie")},
    {kPage | kTouch, "", N_("Hilfe – eine Taste, ein Klick oder ein Tippen schließt sie")},
    {kEverywhere, "", ""},
    {kEverywhere, "", N_("Ziel: alle farbigen Steine zerstören. Nach 60 Sekunden fallen sie;")},
    {kEverywhere, "", N_("fällt einer unten aus dem Fenster, ist das Spiel verloren.")},
    {kEverywhere, "", ""},
    {kKeyboard, N_("Linke Maustaste"),
     N_("halten und ziehen: Zielkreise legen, mindestens 38 Pixel auseinander")},
    {kTouch, N_("Finger"),
     N_("halten und ziehen: Zielkreise legen, mindestens 38 Pixel auseinander")},
    {kEverywhere, "", N_("jeder kostet 10 der 130 Farbenergie: 13 Kreise, wenn sie voll ist"),
     true},
    {kKeyboard, N_("Loslassen"), N_("alle Kreise werden zugleich Steine der gewählten Farbe.")},
    {kTouch, N_("Finger heben"), N_("alle Kreise werden zugleich Steine der gewählten Farbe.")},
    {kEverywhere, "",
     N_("Sie steigen von einer Fensterhöhe unter ihren Kreisen auf: jeder braucht"), true},
    {kEverywhere, "",
     N_("gut 4 Sekunden bis zu seinem Kreis und erscheint erst, wenn er unten ins"), true},
    {kEverywhere, "", N_("Fenster kommt; der Stein eines tiefen Kreises erst nach 3 Sekunden."),
     true},
    {kKeyboard, N_("1, 2, 3"), N_("Farbe wählen: Rot, Grün, Blau")},
    {kTouch, N_("Farbknopf"),
     N_("antippen, auch mit einem zweiten Finger beim Zielen: Farbe wählen (auch 1, 2, 3)")},
    {kEverywhere, "",
     N_("Die Farbsumme ist Rot + Grün + Blau einer Farbe. Ein Stein zerstört einen"), true},
    {kEverywhere, "",
     N_("gegnerischen mit derselben Farbsumme (+10 Energie); an jedem anderen zerbricht er."),
     true},
    {kKeyboard, N_("Enter"), N_("Level starten")},
    {kTouch, N_("Tippen"), N_("Level starten")},
    {kEverywhere, N_("H"), N_("Hilfen an/aus: die Ziffer auf einem Stein ist die Taste, die ihn")},
    {kEverywhere, "", N_("zerstört (X: keine); Ringe zeigen, wo die Salve ankommt, ein Blitz,"),
     true},
    {kEverywhere, "", N_("wo ein Stein zerbrach"), true},
    {kEverywhere, N_("P"), N_("Pause")},
    {kEverywhere, N_("M"), N_("Ton aus/an")},
    {kEverywhere, N_("Tab"), N_("nächste Levelsammlung (Startbildschirm)")},
    {kEverywhere, N_("Links, Rechts"), N_("erreichtes Level wählen (Startbildschirm)")},
    {kKeyboard, N_("Tageslevel"),
     N_("jeden Tag ein neues Level, für alle gleich; T kopiert das Ergebnis des Tages")},
    {kTouch, N_("Tageslevel"),
     N_("jeden Tag ein neues Level, für alle gleich; Tippen auf das Ergebnis kopiert es")},
    {kEverywhere, N_("Endlos"), N_("erzeugte Level, jedes schwerer, bis eines verloren ist")},
    {kEverywhere, N_("L"), N_("Sprache wechseln: Deutsch, English (Startbildschirm)")},
    {kTouch, N_("Leiste"),
     N_("Ende, Pause, Hilfe, Farbhilfe (H), Ton, Levelset (Tab), Level, Sprache, Vollbild")},
    {kKeyboard, N_("Strg+V"), N_("Level-Code als eigenes Level einfügen (Eigene Level)")},
    {kPage | kTouch, N_("S"), N_("Level eines Level-Links als eigenes Level behalten")},
    {kKeyboard, N_("S"), N_("erzeugtes Level (Tageslevel, Endlos) als eigenes Level behalten")},
    {kDesktop, N_("Level bauen"), N_("mit dem Level-Editor: chromavolley-editor")},
    {kPage | kTouch, N_("Level bauen"),
     N_("mit dem Level-Editor, editor.html neben dieser Seite (Maus und Tastatur)")},
    {kDesktop, N_("F11, Alt+Enter"), N_("Vollbild an/aus")},
    {kDesktop, N_("Escape"), N_("Spiel beenden")},
    {kPage | kTouch, N_("Escape"), N_("Spiel beenden; Enter startet es neu")},
    {kKeyboard, N_("F1"), N_("diese Hilfe")},
};

unsigned Bit(THelpPlace place) {
  switch (place) {
    case THelpPlace::kDesktop:
      return kDesktop;
    case THelpPlace::kPage:
      return kPage;
    case THelpPlace::kPageByTouch:
      return kTouch;
  }
  // Reached only by a value outside the enum, which is treated as the desktop.
  return kDesktop;
}
}  // namespace

// Off a page it is always the desktop; on a page, a touch-first platform gets the touch lines.
THelpPlace HelpPlace(TPlatform& platform) {
  if (!platform.InPage()) return THelpPlace::kDesktop;
  return platform.TouchFirst() ? THelpPlace::kPageByTouch : THelpPlace::kPage;
}

std::vector<THelpLine> HelpLines(THelpPlace place) {
  std::vector<THelpLine> lines;
  for (const TPlacedLine& line : kLines)
    if (line.where & Bit(place)) lines.push_back({line.keys, line.what, line.goes_on});
  return lines;
}

// Each line becomes its translated keys, a tab, what and a newline. A goes-on line instead turns
// the newline before it into a space, so the energy-cost line after the left-button line ends up
// as one line: "…auseinander jeder kostet 10…".
std::string HelpForPage(const std::vector<THelpLine>& lines) {
  std::string page;
  for (const THelpLine& line : lines) {
    // With an empty page there is no newline to replace, so such a line takes the tab form.
    if (line.goes_on && !page.empty()) {
      page.back() = ' ';
      page += Tr(line.what) + "\n";
    } else {
      page += Tr(line.keys) + "\t" + Tr(line.what) + "\n";
    }
  }
  return page;
}

void DrawHelp(TPlatform& platform) {
  // When nothing is drawn, the back-end is not told of the help either.
  if (!platform.Drawing()) return;
  const std::vector<THelpLine> lines = HelpLines(HelpPlace(platform));
  platform.HelpDrawn(HelpForPage(lines));
  // 20 pixels a line plus 20 of margin: 30 lines make a box 620 pixels high.
  const int h = int(lines.size()) * kLine + 20;
  TCanvas& canvas = platform.Canvas();
  canvas.SetColor(0, 0, 0);
  canvas.FillRect(kX, kY, kW, h);
  canvas.SetColor(255, 255, 255);
  canvas.DrawOutline(kX, kY, kW, h);
  float y = kY + 10;
  for (const THelpLine& line : lines) {
    // Prose starts at the left column; a goes-on line is pushed kKeys to the right, so it lines up
    // under the text of the line it continues.
    if (line.keys.empty()) {
      platform.DrawText(Tr(line.what), float(kX + 12 + (line.goes_on ? kKeys : 0)), y);
    } else {
      platform.DrawText(Tr(line.keys), kX + 12, y);
      platform.DrawText(Tr(line.what), kX + 12 + kKeys, y);
    }
    y += kLine;
  }
}
