#include "help.h"

namespace {
constexpr int kX = 40, kY = 64, kW = 944, kLine = 20, kKeys = 200;
}  // namespace

const std::vector<THelpLine>& HelpLines() {
  static const std::vector<THelpLine> lines = {
      {"", "Hilfe – eine Taste oder ein Tippen schließt sie"},
      {"", ""},
      {"", "Ziel: alle farbigen Steine zerstören. Nach 60 Sekunden fallen sie;"},
      {"", "fällt einer unten aus dem Fenster, ist das Spiel verloren."},
      {"", ""},
      {"Maus ziehen", "Zielkreise legen, jeder kostet 10 Farbenergie"},
      {"Loslassen", "alle Kreise werden Steine der gewählten Farbe und steigen auf"},
      {"1, 2, 3", "Farbe wählen: Rot, Grün, Blau"},
      {"", "ein Stein zerstört einen Stein mit derselben Farbsumme (+10 Energie),", true},
      {"", "an jedem anderen zerbricht er selbst", true},
      {"Enter", "Level starten"},
      {"H", "Hilfen an/aus: die Ziffer auf einem Stein ist die Taste, die ihn"},
      {"", "zerstört (X: keine); Ringe zeigen, wo die Salve ankommt, ein Blitz,", true},
      {"", "wo ein Stein zerbrach", true},
      {"P", "Pause"},
      {"M", "Ton aus/an"},
      {"Tab", "nächste Levelsammlung (Startbildschirm)"},
      {"Links, Rechts", "erreichtes Level wählen (Startbildschirm)"},
      {"Strg+V", "Level-Code als eigenes Level einfügen (Eigene Level)"},
      {"S", "Level eines Level-Links als eigenes Level behalten"},
      {"Level bauen", "im Level-Editor: chromavolley-editor, im Browser editor.html"},
      {"F11", "Vollbild"},
      {"Escape", "Spiel beenden"},
      {"F1", "diese Hilfe"},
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
  canvas.FillRect(kX, kY, kW, 1);
  canvas.FillRect(kX, kY + h - 1, kW, 1);
  canvas.FillRect(kX, kY, 1, h);
  canvas.FillRect(kX + kW - 1, kY, 1, h);
  float y = kY + 10;
  for (const THelpLine& line : lines) {
    if (line.keys.empty()) {
      platform.DrawText(line.what, float(kX + 12 + (line.goes_on ? kKeys : 0)), y);
    } else {
      platform.DrawText(line.keys, kX + 12, y);
      platform.DrawText(line.what, kX + 12 + kKeys, y);
    }
    y += kLine;
  }
}
