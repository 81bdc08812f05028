// Ctrl+V on the own levels' start screen: the clipboard's level code becomes
// a new own level, and its start screen shows.
#include <algorithm>

#include "clock.h"
#include "game.h"
#include "level_code_keep.h"
#include "level_file.h"

namespace {
constexpr std::int32_t kNoticeMs = 4000;
constexpr float kNoticeX = 10, kNoticeY = 48;
}  // namespace

void TGame::PasteLevelCode() {
  if (platform_.KeyHit(rules::kPasteKey) == 0 ||
      platform_.Input().PressModifiers(rules::kPasteKey) != keys::kModControl)
    return;
  const bool own_screen = own_hint_ || CurrentSet().name == kOwnSetName;
  if (!own_screen || player_folder_.empty()) return;
  const TKeptCode kept = KeepLevelCode(player_folder_ + "/Level", platform_.ClipboardText());
  notice_ = kept.notice;
  notice_time_ = platform_.Millisecs();
  if (kept.level == 0) return;
  sets_ = FindLevelSets(player_folder_);
  set_ = sets_.size() - 1;  // the own set is the last, and now it has a level
  own_hint_ = false;
  const std::vector<std::string>& files = CurrentSet().files;
  const std::string name = LevelName(kept.level);
  const auto it = std::find_if(files.begin(), files.end(), [&](const std::string& file) {
    return file.size() >= name.size() &&
           file.compare(file.size() - name.size(), name.size(), name) == 0;
  });
  if (it == files.end()) return;
  ChooseLevel(std::int32_t(it - files.begin()) + 1);
}

void TGame::DrawNotice() {
  if (notice_.empty() || Elapsed(notice_time_, platform_.Millisecs()) >= kNoticeMs) return;
  platform_.DrawText(notice_, kNoticeX, kNoticeY);
}
