#include "help.h"

namespace {
constexpr int kX = 40, kY = 64, kW = 944, kLine = 20, kKeys = 200;
}  // namespace

const std::vector<THelpLine>& HelpLines() {
  static const std::vector<THelpLine> lines = {
      {"", N_("Hilfe – eine Taste oder ein Tippen schließt sie")},
      {"", ""},
      {"", N_("Ziel: alle farbigen Steine zerstören. Nach 60 Sekunden fallen sie;")},
      {"", N_("fällt einer unten aus dem Fenster, ist das Spiel verloren.")},
      {"", ""},
      {N_("Maus ziehen"), N_("Zielkreise legen, jeder kostet 10 Farbenergie")},
      {N_("Loslassen"), N_("alle Kreise werden Steine der gewählten Farbe und steigen auf")},
      {N_("1, 2, 3"), N_("Farbe wählen: Rot, Grün, Blau")},
      {"", N_("ein Stein zerstört einen Stein mit derselben Farbsumme (+10 Energie),"), true},
      {"", N_("an jedem anderen zerbricht er selbst"), true},
      {N_("Enter"), N_("Level starten")},
      {N_("H"), N_("Hilfen an/aus: die Ziffer auf einem Stein ist die Taste, die ihn")},
      {"", N_("zerstört (X: keine); Ringe zeigen, wo die Salve ankommt, ein Blitz,"), true},
      {"", N_("wo ein Stein zerbrach"), true},
      {N_("P"), N_("Pause")},
      {N_("M"), N_("Ton aus/an")},
      {N_("Tab"), N_("nächste Levelsammlung (Startbildschirm)")},
      {N_("Links, Rechts"), N_("erreichtes Level wählen (Startbildschirm)")},
      {N_("L"), N_("Sprache wechseln: Deutsch, English (Startbildschirm)")},
      {N_("Strg+V"), N_("Level-Code als eigenes Level einfügen (Eigene Level)")},
      {N_("S"), N_("Level eines Level-Links als eigenes Level behalten")},
      {N_("Level bauen"), N_("im Level-Editor: chromavolley-editor, im Browser editor.html")},
      {N_("F11"), N_("Vollbild")},
      {N_("Escape"), N_("Spiel beenden")},
      {N_("F1"), N_("diese Hilfe")},
  };
  return lines;
}

void DrawHelp(TPlatform& platform) {
  if (!platform.Drawing()) return;
  const auto& lines = HelpLines();
  const int h = int(lines.size()) * kLine + 20;
  TCanvas& canvas = platform.Canvas();
  canvas.SetColor(0, 0, 0);
  canvas.FillRect(kX, kY, kW, h);
  canvas.SetColor(255, 255, 255);
  canvas.DrawOutline(kX, kY, kW, h);
  float y = kY + 10;
  for (const THelpLine& line : lines) {
    if (line.keys.empty()) {
      platform.DrawText(Tr(line.what), float(kX + 12 + (line.goes_on ? kKeys : 0)), y);
    } else {
      platform.DrawText(Tr(line.keys), kX + 12, y);
      platform.DrawText(Tr(line.what), kX + 12 + kKeys, y);
    }
    y += kLine;
  }
}
