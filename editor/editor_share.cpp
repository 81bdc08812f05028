// T shares the level as a link and a code; Ctrl+V keeps a pasted code as a
// new own level.
#include <algorithm>
#include <optional>

#include "editor.h"
#include "level_code.h"
#include "level_code_keep.h"
#include "player_data.h"
#include "settings_file.h"
#include "translate.h"

namespace {
constexpr int kShareX = 112, kShareW = 800, kShareLine = 20;
}  // namespace

std::string DesktopShareBase(const std::string& data_folder, std::string* complaint) {
  const TSettingsFile settings(data_folder);
  if (const std::optional<std::string> base = settings.Get("share_base")) {
    if (IsShareBase(*base)) return *base;
    *complaint =
        "share_base in " + settings.Path() + " is no http:// or https:// address; passed over";
  }
  return BuiltShareBase();
}

void TEditor::Share() {
  edits_.CommitDrag();
  std::string code;
  const TLevelCodeError error = EncodeLevelCode(LevelFileBytes(edits_.Bricks()), &code);
  if (error != TLevelCodeError::kNone)
    return Show(Tr("Teilen nicht möglich: ") + LevelCodeProblem(error));
  shared_code_ = code;
  // A link only to a page a friend can reach; the code always, on a line of its
  // own, so a paste of both or of the code alone keeps the level.
  shared_link_ = link_base_.empty() ? "" : LevelLink(link_base_, code);
  platform_.SetClipboardText(shared_link_.empty() ? code : shared_link_ + "\n" + code);
  if (on_shared && !shared_link_.empty()) on_shared(shared_link_);
  mode_ = TMode::kShare;
  DropInput();
}

// Only into the player's own levels: a folder named with --levels is a
// designer's checkout, where a pasted level has no business.
void TEditor::PasteLevelCode() {
  if (!store_.Folders().players)
    return Show(Tr("Level-Codes werden nur in die eigenen Level eingefügt (ohne --levels)"));
  const TKeptCode kept = KeepLevelCode(store_.Folders().own.string(), platform_.ClipboardText(),
                                       images_.tiBrickImage.get());
  Show(kept.level == 0 ? kept.notice : kept.notice + Tr("; Strg+O öffnet es"));
}

// The code and the link wrapped to the box, under what the clipboard now holds; the box
// centred, so that the longest code fits with its link.
void TEditor::DrawShare() {
  TCanvas& canvas = platform_.Canvas();
  const std::size_t per_line =
      std::size_t(std::max(1, (kShareW - 24) / std::max(1, canvas.TextWidth("M"))));
  const bool link = !shared_link_.empty();
  // A page learns only later whether the browser took the text: the line under the canvas
  // says so then.
  const std::string copied = platform_.InPage() ? Tr("Level-Code (")
                             : link ? Tr("Link und Code in der Zwischenablage. Level-Code (")
                                    : Tr("Code in der Zwischenablage. Level-Code (");
  std::vector<std::string> lines = {copied + std::to_string(shared_code_.size()) + Tr(" Zeichen):"),
                                    ""};
  const auto wrapped = [&](const std::string& text) {
    for (std::size_t at = 0; at < text.size(); at += per_line)
      lines.push_back(text.substr(at, per_line));
  };
  wrapped(shared_code_);
  if (link) {
    lines.insert(lines.end(), {"", Tr("Link:")});
    wrapped(shared_link_);
  } else {
    lines.insert(lines.end(),
                 {"", Tr("Kein Link: die öffentliche Adresse der Spielseite ist unbekannt"),
                  Tr("(share_base=https://... in settings.txt nennt sie)")});
  }
  if (platform_.InPage())
    lines.insert(lines.end(), {"", Tr("Ob er in der Zwischenablage ist, steht unter dem Bild.")});
  lines.insert(lines.end(), {"", Tr("Strg+V fügt ihn im Spiel oder Editor als eigenes Level ein."),
                             Tr("Jede Taste schließt.")});
  const int h = int(lines.size()) * kShareLine + 20;
  const int y = std::max(0, (platform_.GraphicsHeight() - h) / 2);
  canvas.SetColor(0, 0, 0);
  canvas.FillRect(kShareX, y, kShareW, h);
  canvas.SetColor(255, 255, 255);
  Outline(kShareX, y, kShareW, h);
  for (std::size_t i = 0; i < lines.size(); ++i)
    platform_.DrawText(lines[i], kShareX + 12, float(y + 10 + int(i) * kShareLine));
}
