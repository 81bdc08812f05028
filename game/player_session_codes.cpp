// Level codes in the game: Ctrl+V on the own levels' start screen keeps the
// clipboard's code as a new own level; a level link opens its level as a set
// of its own, which S keeps as an own level.
#include <algorithm>

#include "level_code_keep.h"
#include "player_data.h"
#include "player_session.h"
#include "translate.h"

namespace {
constexpr float kLineX = 10, kOfferY = 28;
constexpr int kOfferHeight = 20;
constexpr const char* kOfferByKey = N_("S behält dieses Level als eigenes Level");
constexpr const char* kOfferByTouch = N_("Hier tippen: dieses Level als eigenes Level behalten");
}  // namespace

void TPlayerSession::LevelCodeKeys(TInput& in, TLevelChooser& game) {
  if (in.KeyHit(rules::kPasteKey) != 0 && in.PressModifiers(rules::kPasteKey) == keys::kModControl)
    PasteLevelCode(game);
  if (in.KeyHit(rules::kKeepLinkedKey) != 0 && Set().key == kLinkedSetKey) KeepLinkedLevel();
}

// The sets found again, the linked one kept in front.
void TPlayerSession::PasteLevelCode(TLevelChooser& game) {
  const bool own_screen = own_hint_ || Set().key == kOwnSetKey;
  if (!own_screen || player_folder_.empty()) return;
  const TKeptCode kept =
      KeepLevelCode(player_folder_ + "/Level", platform_.ClipboardText(), brick_image_);
  TellKept(kept);
  if (kept.level == 0) return;
  const bool linked = sets_.front().key == kLinkedSetKey;
  const TLevelSet link = sets_.front();
  sets_ = FindSets();
  if (linked) sets_.insert(sets_.begin(), link);
  set_ = sets_.size() - 1;  // the own set is the last, and now it has a level
  own_hint_ = false;
  game.ChooseLevel(Set().PlaceOf(kept.level));
}

// The own set learns of it; the linked level stays on the screen.
void TPlayerSession::KeepLinkedLevel() {
  if (linked_kept_ || player_folder_.empty()) return;
  std::string bytes;
  if (!ReadSmallFile(Set().files.front(), kMaxLevelCodeFileBytes, &bytes)) return;
  TKeptCode kept = KeepLevelBytes(player_folder_ + "/Level", bytes, brick_image_);
  if (kept.level != 0 && !kept.already)
    kept.notice = Tr("Behalten als eigenes Level ") + std::to_string(kept.level);
  TellKept(kept);
  if (kept.level == 0) return;
  linked_kept_ = true;
  const TLevelSet link = sets_.front();
  sets_ = FindSets();
  sets_.insert(sets_.begin(), link);
  set_ = 0;
}

// The editor, in another tab or program, may have saved own levels since.
void TPlayerSession::FindSetsAgain() {
  if (player_folder_.empty()) return;
  const TLevelSet link = sets_.front();
  sets_ = FindSets();
  if (link.key == kLinkedSetKey) sets_.insert(sets_.begin(), link);
  set_ = std::min(set_, sets_.size() - 1);
}

void TPlayerSession::OpenLinkedLevel(const std::string& file) {
  sets_.insert(sets_.begin(), TLevelSet{kLinkedSetName, kLinkedSetKey, {file}, {1}});
  set_ = 0;
}

// Until Enter starts a level, as every notice.
void TPlayerSession::TellKept(const TKeptCode& kept) {
  notices_.Clear();
  Notice([notice = kept.notice] { return notice; }, kept.level != 0 ? "" : kept.path, kept.log);
}

bool TPlayerSession::LinkedOfferShown() const {
  return ((Set().key == kLinkedSetKey && !linked_kept_) || GeneratedSet()) &&
         !player_folder_.empty();
}

const char* TPlayerSession::LinkedOffer() {
  return Tr(platform_.TouchFirst() ? kOfferByTouch : kOfferByKey);
}

void TPlayerSession::DrawLinkedOffer() {
  if (LinkedOfferShown()) platform_.DrawText(LinkedOffer(), kLineX, kOfferY);
}

// On a touch screen the offer's line is its key; a tap anywhere else still starts.
void TPlayerSession::StartScreenTouchKeys(std::vector<TTouchKey>& keys) {
  ShareTouchKey(keys);
  if (!LinkedOfferShown()) return;
  keys.push_back({int(kLineX), int(kOfferY), platform_.Canvas().TextWidth(LinkedOffer()),
                  kOfferHeight, rules::kKeepLinkedKey});
}
