// Level codes in the game: Ctrl+V on the own levels' start screen keeps the
// clipboard's code as a new own level; a level link opens its level as a set
// of its own, which S keeps as an own level.
#include <algorithm>

#include "clock.h"
#include "game.h"
#include "level_code_keep.h"
#include "level_file.h"
#include "player_data.h"

namespace {
constexpr std::int32_t kNoticeMs = 4000;
constexpr float kLineX = 10, kSecondLineY = 28, kThirdLineY = 48;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

void TGame::LevelCodeKeys() {
  if (platform_.KeyHit(rules::kPasteKey) != 0 &&
      platform_.Input().PressModifiers(rules::kPasteKey) == keys::kModControl)
    PasteLevelCode();
  if (platform_.KeyHit(rules::kKeepLinkedKey) != 0 && CurrentSet().key == kLinkedSetKey)
    KeepLinkedLevel();
}

void TGame::PasteLevelCode() {
  const bool own_screen = own_hint_ || CurrentSet().name == kOwnSetName;
  if (!own_screen || player_folder_.empty()) return;
  const TKeptCode kept = KeepLevelCode(player_folder_ + "/Level", platform_.ClipboardText());
  ShowNotice(kept.notice);
  if (kept.level == 0) return;
  const bool linked = sets_.front().key == kLinkedSetKey;
  TLevelSet link = sets_.front();
  sets_ = FindLevelSets(player_folder_);
  if (linked) sets_.insert(sets_.begin(), link);
  set_ = sets_.size() - 1;  // the own set is the last, and now it has a level
  own_hint_ = false;
  const std::vector<std::string>& files = CurrentSet().files;
  const std::string name = "/" + LevelName(kept.level);
  const auto it = std::find_if(files.begin(), files.end(),
                               [&](const std::string& file) { return EndsWith(file, name); });
  if (it != files.end()) ChooseLevel(std::int32_t(it - files.begin()) + 1);
}

// The own set learns of it; the linked level stays on the screen.
void TGame::KeepLinkedLevel() {
  if (linked_kept_ || player_folder_.empty()) return;
  std::string bytes;
  if (!ReadSmallFile(CurrentSet().files.front(), kMaxLevelCodeFileBytes, &bytes)) return;
  const TKeptCode kept = KeepLevelBytes(player_folder_ + "/Level", bytes);
  ShowNotice(kept.level == 0 ? kept.notice
                             : "Behalten als eigenes Level " + std::to_string(kept.level));
  if (kept.level == 0) return;
  linked_kept_ = true;
  const TLevelSet link = sets_.front();
  sets_ = FindLevelSets(player_folder_);
  sets_.insert(sets_.begin(), link);
  set_ = 0;
}

void TGame::OpenLinkedLevel(const std::string& file) {
  sets_.insert(sets_.begin(), TLevelSet{kLinkedSetName, kLinkedSetKey, {file}});
  set_ = 0;
  ChooseLevel(1);
}

void TGame::ShowNotice(const std::string& notice) {
  notice_ = notice;
  notice_time_ = platform_.Millisecs();
}

// The notice takes the second line, or the third when the hint or the offer holds it.
void TGame::DrawLevelCodeLines() {
  const bool offer = CurrentSet().key == kLinkedSetKey && !linked_kept_ && !player_folder_.empty();
  if (offer) platform_.DrawText("S behält dieses Level als eigenes Level", kLineX, kSecondLineY);
  if (!notice_.empty() && Elapsed(notice_time_, platform_.Millisecs()) < kNoticeMs)
    platform_.DrawText(notice_, kLineX, offer || own_hint_ ? kThirdLineY : kSecondLineY);
}
