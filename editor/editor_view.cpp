// What the editor draws: the level as the game shows it, then its own layer.
#include <algorithm>
#include <string>

#include "brick.h"
#include "button.h"
#include "clock.h"
#include "editor.h"
#include "editor_controls.h"
#include "editor_texts.h"
#include "marks.h"
#include "notices.h"
#include "palette.h"
#include "rules.h"
#include "start_screen.h"
#include "translate.h"

namespace {
// The file's name where each language puts it.
std::string Overwrite(const std::string& file) {
  // TRANSLATORS: %s is a level file's name, such as Level20.dat
  std::string question = Tr("%s überschreiben? J/N");
  const std::size_t at = question.find("%s");
  // A translation without %s still names the file, put before the question.
  return at == std::string::npos ? file + " " + question : question.replace(at, 2, file);
}

constexpr TRgb kWhite{255, 255, 255}, kFieldLine{90, 90, 90}, kWarning{255, 150, 0};
constexpr float kStatusX = 8, kStatusY = 4, kPointerY = 22, kMessageY = 690, kMessageLine = 20;
constexpr int kSwatch = 12;  // the current colour's square in the status line
// The Player mark: a corner of the brick cut off in white over black, so it
// shows on any colour.
constexpr int kMark = 7;

// players decides how an own level is worded: as the player's own, or as coming from the folder
// given instead.
const char* OriginText(TLevelOrigin origin, bool players) {
  switch (origin) {
    case TLevelOrigin::kOwn:
      return players ? Tr("eigenes") : Tr("aus dem Ordner");
    case TLevelOrigin::kShipped:
      return Tr("Vorlage: Spiel");
    case TLevelOrigin::kNew:
      return Tr("neu");
  }
  return "";
}
}  // namespace

// The mouse position is part of the key because the pointer warning follows it. message_shown
// turns false once kMessageMs have passed, so the key changes exactly when a message should
// vanish, and that forces one more picture.
TEditor::TViewKey TEditor::ViewKey() {
  const TMousePosition m = platform_.MousePosition();
  const bool message_shown =
      !message_.empty() && Elapsed(message_time_, platform_.Millisecs()) < kMessageMs;
  return {edits_.Revision(), level_,       origin_, Unsaved(), button_,
          look_alike_,       enemy_,       grid_,   assists_,  mode_,
          purpose_,          digits_,      target_, m.x,       m.y,
          message_time_,     message_shown};
}

void TEditor::DrawLevel() {
  const auto buttons = field_.Buttons();
  // The start screen highlights whichever button is selected, so the current colour's button is
  // selected first when it is not already.
  if (!buttons[button_]->iIsSelected) buttons[button_]->SelectThis();
  DrawStartScreen(
      field_,
      [this] {
        for (const TLevelRecord& b : edits_.Bricks()) {
          platform_.SetColor(b.red, b.green, b.blue);
          platform_.DrawImage(*images_.tiBrickImage, float(b.x), float(b.y));
          // Each brick is tinted by the current colour, so white is restored for whatever is drawn
          // next.
          platform_.SetColor(255, 255, 255);
        }
        // Marks are drawn in a second pass, after every brick, so no later brick covers an earlier
        // brick's mark.
        if (assists_)
          for (const TLevelRecord& b : edits_.Bricks())
            DrawMark(platform_, images_.marks, b.x, b.y, {b.red, b.green, b.blue});
      },
      false);
}

void TEditor::Outline(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  platform_.Canvas().DrawOutline(x, y, w, h);
}

void TEditor::DrawLayer() {
  TCanvas& canvas = platform_.Canvas();
  canvas.SetColor(kFieldLine.r, kFieldLine.g, kFieldLine.b);
  // The field bounds are inclusive, hence the +1. With a minimum of 0 and a maximum of 9, the
  // outline is 10 wide.
  Outline(rules::kFieldMinX, rules::kFieldMinY, rules::kFieldMaxX - rules::kFieldMinX + 1,
          rules::kFieldMaxY - rules::kFieldMinY + 1);
  // One outline a brick, however many warnings it has.
  const TImage& image = *images_.tiBrickImage;
  canvas.SetColor(kWarning.r, kWarning.g, kWarning.b);
  // The header promises Warnings() brick by brick, so one brick's warnings are consecutive.
  // SIZE_MAX matches no index, so the first brick always gets its outline.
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
  // The order sets what covers what: the field line, warning outlines, Player marks, status,
  // pointer warning and message, then the mode's box drawn last over all of them.
  DrawPlayerMarks();
  canvas.SetColor(kWhite.r, kWhite.g, kWhite.b);
  DrawStatus();
  DrawPointerWarning();
  if (!message_.empty() && Elapsed(message_time_, platform_.Millisecs()) < kMessageMs)
    DrawMessage();
  if (mode_ == TMode::kHelp) DrawHelp();
  if (mode_ == TMode::kShare) DrawShare();
  if (mode_ == TMode::kConfirm) {
    switch (purpose_) {
      case TPurpose::kOverwrite:
        DrawDialog({Overwrite(LevelName(target_))});
        break;
      case TPurpose::kRecover:
        DrawDialog({Tr("Wiederhergestellte Änderungen laden? J/N")});
        break;
      default:
        DrawDialog({Tr("Ungespeicherte Änderungen verwerfen? J/N")});
    }
  }
  if (mode_ == TMode::kNumber)
    DrawDialog({purpose_ == TPurpose::kSaveAs ? Tr("Speichern unter Levelnummer:")
                                              : Tr("Level öffnen, Levelnummer:"),
                digits_ + "_", Tr("Enter: bestätigen  Rücktaste: korrigieren  Escape: abbrechen")});
}

void TEditor::DrawPlayerMarks() {
  TCanvas& canvas = platform_.Canvas();
  const TImage& image = *images_.tiBrickImage;
  for (const TLevelRecord& b : edits_.Bricks()) {
    if (b.faction != kPlayer) continue;
    const std::int64_t left = std::int64_t(b.x) - std::int64_t(image.handle_x);
    const std::int64_t top = std::int64_t(b.y) - std::int64_t(image.handle_y);
    for (int row = 0; row < kMark; ++row) {
      canvas.SetColor(0, 0, 0);
      // Row by row, a black run of 7 − row pixels from the brick's left edge, then a white run two
      // pixels shorter over it. Row 0 is black 7 and white 5, which leaves a black diagonal edge
      // around a white corner.
      canvas.FillRect(left, top + row, kMark - row, 1);
      canvas.SetColor(kWhite.r, kWhite.g, kWhite.b);
      canvas.FillRect(left, top + row, kMark - 2 - row, 1);
    }
  }
}

// The current colour's numbers with a square of it between them.
void TEditor::DrawStatus() {
  // look_alike_ must stay below LookAlikes(button_).size(). Both numbers are shown counted from 1.
  const TBrickColour c = LookAlikes(button_)[look_alike_];
  const std::string left =
      "Level " + std::to_string(level_) + " (" + OriginText(origin_, store_.Folders().players) +
      ")" + (Unsaved() ? " *" : "") + "  " + Tr("Steine:") + " " +
      std::to_string(edits_.Bricks().size()) + "  " + Tr("Farbe") + " " +
      std::to_string(button_ + 1) + ", " + Tr("Variante") + " " + std::to_string(look_alike_ + 1) +
      "/" + std::to_string(LookAlikes(button_).size()) + ":";
  const std::string right =
      "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) +
      ") " + Tr("Summe") + " " + std::to_string(c.Checksum()) + "  " + Tr("Neue Steine:") + " " +
      (enemy_ ? "Enemy" : "Player") + "  " + Tr("Raster:") + " " + (grid_ ? Tr("an") : Tr("aus"));
  TCanvas& canvas = platform_.Canvas();
  platform_.DrawText(left, kStatusX, kStatusY);
  // The swatch starts 6 pixels past the measured width of the left text, so it follows the text
  // however long the level number or counts are.
  const int swatch_x = int(kStatusX) + canvas.TextWidth(left) + 6, swatch_y = int(kStatusY) + 2;
  canvas.SetColor(c.red, c.green, c.blue);
  canvas.FillRect(swatch_x, swatch_y, kSwatch, kSwatch);
  canvas.SetColor(kWhite.r, kWhite.g, kWhite.b);
  Outline(swatch_x - 1, swatch_y - 1, kSwatch + 2, kSwatch + 2);
  platform_.DrawText(right, float(swatch_x + kSwatch + 6), kStatusY);
}

// From kMessageY down, or higher when its lines would leave the canvas.
void TEditor::DrawMessage() {
  const int width = platform_.GraphicsWidth() - 2 * int(kStatusX);
  const auto lines = FitText(platform_.Canvas(), message_, message_path_, width);
  // bottom is where the first line must start for the last line to end 2 pixels above the canvas's
  // lower edge. On a canvas 768 high, 3 lines give 706, so they start at 690; 5 lines give 666.
  const float bottom = float(platform_.GraphicsHeight()) - kMessageLine * float(lines.size()) - 2;
  float y = std::min(kMessageY, bottom);
  for (const std::string& line : lines) {
    platform_.DrawText(line, kStatusX, y);
    y += kMessageLine;
  }
}

// The controls in two columns on a dark box over the level.
void TEditor::DrawHelp() {
  constexpr int kX = 40, kY = 60, kW = 944, kLine = 20, kKeys = 230;
  const auto controls = EditorControls();
  // Each control is drawn one line below its loop step, which leaves a blank line under the title.
  // The box therefore holds the title, the blank line and every control, plus 10 pixels of margin
  // above and below.
  const int h = int(controls.size() + 2) * kLine + 20;
  TCanvas& canvas = platform_.Canvas();
  canvas.SetColor(0, 0, 0);
  canvas.FillRect(kX, kY, kW, h);
  canvas.SetColor(kWhite.r, kWhite.g, kWhite.b);
  Outline(kX, kY, kW, h);
  float y = kY + 10;
  platform_.DrawText(Tr("Editor-Tasten (jede Taste schließt diese Hilfe)"), kX + 12, y);
  for (const TControl& c : controls) {
    y += kLine;
    platform_.DrawText(Tr(c.keys_de), kX + 12, y + kLine);
    platform_.DrawText(Tr(c.what_de), kX + 12 + kKeys, y + kLine);
  }
}

void TEditor::DrawPointerWarning() {
  const TMousePosition m = platform_.MousePosition();
  // Only the brick BrickAt returns is described: all its warnings joined with "; ".
  const auto under = edits_.BrickAt(*images_.tiBrickImage, m.x, m.y);
  if (!under) return;
  std::string text;
  for (const TBrickWarning& w : Warnings())
    if (w.brick == *under) text += (text.empty() ? "" : "; ") + WarningText(edits_.Bricks(), w);
  if (text.empty()) return;
  // Orange for this one line only; white is restored for the drawing that follows.
  platform_.SetColor(kWarning.r, kWarning.g, kWarning.b);
  platform_.DrawText(Tr("Stein ") + std::to_string(*under + 1) + ": " + text, kStatusX, kPointerY);
  platform_.SetColor(kWhite.r, kWhite.g, kWhite.b);
}

void TEditor::DrawDialog(const std::vector<std::string>& lines) {
  // A box of fixed width whose height grows with the number of lines. The lines are drawn as
  // given, with no wrapping.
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
