// T shares the level as a link and a code; Ctrl+V keeps a pasted code as a
// new own level.
#include <algorithm>

#include "editor.h"
#include "level_code.h"
#include "level_code_keep.h"
#include "translate.h"

namespace {
constexpr int kShareX = 112, kShareY = 200, kShareW = 800, kShareLine = 20;
}  // namespace

void TEditor::Share() {
  edits_.CommitDrag();
  std::string code;
  const TLevelCodeError error = EncodeLevelCode(LevelFileBytes(edits_.Bricks()), &code);
  if (error != TLevelCodeError::kNone)
    return Show(Tr("Teilen nicht möglich: ") + LevelCodeProblem(error));
  shared_code_ = code;
  platform_.SetClipboardText(LevelLink(kDefaultLinkBase, code));
  mode_ = TMode::kShare;
  DropInput();
}

// Only into the player's own levels: a folder named with --levels is a
// designer's checkout, where a pasted level has no business.
void TEditor::PasteLevelCode() {
  if (!store_.Folders().players)
    return Show(Tr("Level-Codes werden nur in die eigenen Level eingefügt (ohne --levels)"));
  const TKeptCode kept = KeepLevelCode(store_.Folders().own.string(), platform_.ClipboardText());
  Show(kept.level == 0 ? kept.notice : kept.notice + Tr("; Strg+O öffnet es"));
}

// The code wrapped to the box, under what the clipboard now holds.
void TEditor::DrawShare() {
  TCanvas& canvas = platform_.Canvas();
  const int per_line = std::max(1, (kShareW - 24) / std::max(1, canvas.TextWidth("M")));
  std::vector<std::string> lines = {Tr("Link in der Zwischenablage. Level-Code (") +
                                        std::to_string(shared_code_.size()) + Tr(" Zeichen):"),
                                    ""};
  for (std::size_t at = 0; at < shared_code_.size(); at += std::size_t(per_line))
    lines.push_back(shared_code_.substr(at, std::size_t(per_line)));
  lines.insert(lines.end(), {"", Tr("Strg+V fügt ihn im Spiel oder Editor als eigenes Level ein."),
                             Tr("Jede Taste schließt.")});
  const int h = int(lines.size()) * kShareLine + 20;
  canvas.SetColor(0, 0, 0);
  canvas.FillRect(kShareX, kShareY, kShareW, h);
  canvas.SetColor(255, 255, 255);
  Outline(kShareX, kShareY, kShareW, h);
  for (std::size_t i = 0; i < lines.size(); ++i)
    platform_.DrawText(lines[i], kShareX + 12, float(kShareY + 10 + int(i) * kShareLine));
}
