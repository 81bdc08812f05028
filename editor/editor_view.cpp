// What the editor draws: the level as the game shows it, then its own layer.
#include <string>

#include "button.h"
#include "clock.h"
#include "editor.h"
#include "editor_texts.h"
#include "marks.h"
#include "palette.h"
#include "rules.h"

namespace {
constexpr TRgb kWhite{255, 255, 255}, kFieldLine{90, 90, 90}, kWarning{255, 150, 0};
constexpr float kStatusX = 8, kStatusY = 4, kPointerY = 22, kMessageY = 690;
}  // namespace

void TEditor::DrawLevel() {
  // The order and the calls of TGame::StartScreen, so that bricks hide each
  // other and the start text exactly as in the game.
  const std::shared_ptr<TButton> buttons[3] = {field_.tbButton1, field_.tbButton2,
                                               field_.tbButton3};
  if (!buttons[button_]->iIsSelected) buttons[button_]->SelectThis();
  DrawButtons(field_);
  for (const TLevelRecord& b : edits_.Bricks()) {
    platform_.SetColor(b.red, b.green, b.blue);
    platform_.DrawImage(*images_.tiBrickImage, float(b.x), float(b.y));
    platform_.SetColor(255, 255, 255);
  }
  if (assists_)
    for (const TLevelRecord& b : edits_.Bricks())
      DrawMark(platform_, images_.marks, b.x, b.y, {b.red, b.green, b.blue});
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  platform_.DrawText("ENTER Druecken zum starten", float(w / 2), float(h / 2));
}

void TEditor::Outline(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  TCanvas& canvas = platform_.Canvas();
  canvas.FillRect(x, y, w, 1);
  canvas.FillRect(x, y + h - 1, w, 1);
  canvas.FillRect(x, y, 1, h);
  canvas.FillRect(x + w - 1, y, 1, h);
}

void TEditor::DrawLayer() {
  TCanvas& canvas = platform_.Canvas();
  canvas.SetColor(kFieldLine.r, kFieldLine.g, kFieldLine.b);
  Outline(rules::kFieldMinX, rules::kFieldMinY, rules::kFieldMaxX - rules::kFieldMinX + 1,
          rules::kFieldMaxY - rules::kFieldMinY + 1);
  // One outline a brick, however many warnings it has.
  const TImage& image = *images_.tiBrickImage;
  canvas.SetColor(kWarning.r, kWarning.g, kWarning.b);
  std::size_t last = SIZE_MAX;
  for (const TBrickWarning& w : Warnings()) {
    if (w.brick == last) continue;
    last = w.brick;
    const TLevelRecord& b = edits_.Bricks()[w.brick];
    // Two pixels wide, a pixel clear of the brick, so it shows on any colour.
    const std::int64_t left = std::int64_t(b.x) - std::int64_t(image.handle_x);
    const std::int64_t top = std::int64_t(b.y) - std::int64_t(image.handle_y);
    for (int gap : {2, 3})
      Outline(left - gap, top - gap, image.width + 2 * gap, image.height + 2 * gap);
  }
  canvas.SetColor(kWhite.r, kWhite.g, kWhite.b);
  DrawStatus();
  DrawPointerWarning();
  if (!message_.empty() && Elapsed(message_time_, platform_.Millisecs()) < kMessageMs)
    platform_.DrawText(message_, kStatusX, kMessageY);
  if (mode_ == TMode::kConfirm) DrawDialog({"Ungespeicherte Änderungen verwerfen? J/N"});
  if (mode_ == TMode::kNumber)
    DrawDialog({purpose_ == TPurpose::kSaveAs ? "Speichern unter Levelnummer:"
                                              : "Level oeffnen, Levelnummer:",
                digits_ + "_", "Enter: bestaetigen  Ruecktaste: korrigieren  Escape: abbrechen"});
}

void TEditor::DrawStatus() {
  const TBrickColour c = LookAlikes(button_)[look_alike_];
  const std::string status =
      "Level " + std::to_string(level_) + (Unsaved() ? " *" : "") +
      "  Steine: " + std::to_string(edits_.Bricks().size()) + "  Farbe " +
      std::to_string(button_ + 1) + ", Variante " + std::to_string(look_alike_ + 1) + "/" +
      std::to_string(LookAlikes(button_).size()) + ": (" + std::to_string(c.red) + ", " +
      std::to_string(c.green) + ", " + std::to_string(c.blue) + ") Summe " +
      std::to_string(c.Checksum()) + "  Neue Steine: " + (enemy_ ? "Enemy" : "Player") +
      "  Raster: " + (grid_ ? "an" : "aus");
  platform_.DrawText(status, kStatusX, kStatusY);
}

void TEditor::DrawPointerWarning() {
  const TMousePosition m = platform_.MousePosition();
  const auto under = edits_.BrickAt(*images_.tiBrickImage, m.x, m.y);
  if (!under) return;
  std::string text;
  for (const TBrickWarning& w : Warnings())
    if (w.brick == *under) text += (text.empty() ? "" : "; ") + WarningText(edits_.Bricks(), w);
  if (text.empty()) return;
  platform_.SetColor(kWarning.r, kWarning.g, kWarning.b);
  platform_.DrawText("Stein " + std::to_string(*under + 1) + ": " + text, kStatusX, kPointerY);
  platform_.SetColor(kWhite.r, kWhite.g, kWhite.b);
}

void TEditor::DrawDialog(const std::vector<std::string>& lines) {
  constexpr int kX = 212, kY = 320, kW = 600, kLine = 20;
  const int h = int(lines.size()) * kLine + 20;
  TCanvas& canvas = platform_.Canvas();
  canvas.SetColor(0, 0, 0);
  canvas.FillRect(kX, kY, kW, h);
  canvas.SetColor(kWhite.r, kWhite.g, kWhite.b);
  Outline(kX, kY, kW, h);
  for (std::size_t i = 0; i < lines.size(); ++i)
    platform_.DrawText(lines[i], kX + 12, float(kY + 10 + int(i) * kLine));
}
