// The generated sets: "Tageslevel", the level of the player's local date, the
// same for every player on that date; and "Endlos", levels one after another,
// each a step harder, until a loss. Their levels are made when the set is
// entered (or the next one of a run at a clear), into files of the player's
// folder that the rules load as any other.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

#include "level_code.h"
#include "level_code_keep.h"
#include "player_data.h"
#include "player_session.h"
#include "translate.h"

namespace fs = std::filesystem;

namespace {
constexpr float kLineX = 10, kShareY = 48;
constexpr int kShareHeight = 20;
constexpr const char* kGeneratedFolder = "generated";
constexpr const char* kDailyFile = "Tageslevel.dat";
constexpr const char* kShareByKey = N_("T kopiert das Ergebnis: ");
constexpr const char* kShareByTouch = N_("Hier tippen, um das Ergebnis zu kopieren: ");

// Each level of a run a step harder than the one before, up to the hardest.
int RunDifficulty(std::int32_t place) {
  return std::clamp<int>(place, 1, 5);
}

std::string RunFile(const std::string& folder, std::int32_t place) {
  return folder + "/" + kGeneratedFolder + "/Endlos" + std::to_string(place) + ".dat";
}

std::string DaysInARowText(std::int32_t days) {
  return days == 1 ? std::string(Tr("1 Tag in Folge"))
                   : std::to_string(days) + Tr(" Tage in Folge");
}

// Every bit of the seed's source reaches every bit of the seed (SplitMix64's finish).
std::uint64_t Mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

std::vector<TLevelSet> TPlayerSession::FindSets() const {
  std::vector<TLevelSet> sets = FindLevelSets(player_folder_);
  if (!generate_level_ || player_folder_.empty()) return sets;
  // Made afresh, or as they stand (an endless run goes on).
  std::vector<TLevelSet> generated;
  for (const TLevelSet& fresh :
       {TLevelSet{kDailySetName,
                  kDailySetKey,
                  {player_folder_ + "/" + kGeneratedFolder + "/" + kDailyFile},
                  {1}},
        TLevelSet{kEndlessSetName, kEndlessSetKey, {RunFile(player_folder_, 1)}, {1}}}) {
    const auto now = std::find_if(sets_.begin(), sets_.end(),
                                  [&](const TLevelSet& set) { return set.key == fresh.key; });
    generated.push_back(now != sets_.end() ? *now : fresh);
  }
  const bool own = sets.back().key == kOwnSetKey;
  sets.insert(own ? sets.end() - 1 : sets.end(), generated.begin(), generated.end());
  return sets;
}

bool TPlayerSession::GeneratedSet() const {
  return Set().key == kDailySetKey || Set().key == kEndlessSetKey;
}

void TPlayerSession::EnterGeneratedSet() {
  if (Set().key == kDailySetKey) MakeDailyLevel(platform_.LocalDate());
  if (Set().key == kEndlessSetKey) NewRun();
}

bool TPlayerSession::MakeLevel(const std::string& file, std::uint64_t seed, int difficulty) {
  std::error_code ignored;
  fs::create_directories(fs::path(file).parent_path(), ignored);
  int error = 0;
  if (TryWriteLevelFile(file, generate_level_(seed, difficulty), &error) == TLevelWrite::kWritten)
    return true;
  Notice(
      [error] {
        return Tr("Erzeugtes Level kann nicht gespeichert werden (") + WriteErrorText(error) + "):";
      },
      file, "chromavolley: cannot write the generated level " + file + ": " + std::strerror(error));
  return false;
}

void TPlayerSession::MakeDailyLevel(const TDate& date) {
  if (daily_made_ && date == daily_date_) return;
  daily_date_ = date;
  daily_made_ = MakeLevel(Set().files.front(), std::uint64_t(DateKey(date)), kDailyDifficulty);
}

void TPlayerSession::NewRun() {
  // The clock alone could repeat a run when the game opens straight into it.
  run_seed_ = Mixed(std::uint64_t(std::uint32_t(platform_.Millisecs())) ^
                    (std::uint64_t(std::random_device{}()) << 32) ^ Mixed(++runs_));
  run_ = {};
  TLevelSet& set = sets_[set_];
  set.files = {RunFile(player_folder_, 1)};
  set.numbers = {1};
  run_made_ = MakeLevel(set.files.front(), run_seed_ + 1, RunDifficulty(1));
}

void TPlayerSession::LevelLost(std::int32_t) {
  if (Set().key == kEndlessSetKey) NewRun();
}

void TPlayerSession::GeneratedLevelCleared(std::int32_t place, std::int32_t seconds_taken) {
  if (Set().key == kDailySetKey) {
    if (daily_made_) progress_changed_ |= RecordDaily(progress_, daily_date_, seconds_taken);
    return;
  }
  if (!run_made_) return;
  run_.levels = place;
  run_.seconds += seconds_taken;
  progress_changed_ |= RecordRun(progress_, run_);
  // The next level before the rules look for it, in the frame that ends play.
  const std::int32_t next = place + 1;
  TLevelSet& set = sets_[set_];
  set.files.push_back(RunFile(player_folder_, next));
  set.numbers.push_back(next);
  run_made_ = MakeLevel(set.files.back(), run_seed_ + std::uint64_t(next), RunDifficulty(next));
}

void TPlayerSession::GeneratedKeys(TInput& in, TLevelChooser& game) {
  if (!GeneratedSet()) return;
  // Past midnight the day's level is another.
  if (Set().key == kDailySetKey && platform_.LocalDate() != daily_date_) {
    MakeDailyLevel(platform_.LocalDate());
    game.ChooseLevel(1);
  }
  if (in.KeyHit(rules::kKeepLinkedKey) != 0) KeepGeneratedLevel(game.Level());
  if (in.KeyHit(rules::kShareKey) != 0 && ShareOffered()) ShareDailyResult();
}

void TPlayerSession::KeepGeneratedLevel(std::int32_t place) {
  if (player_folder_.empty()) return;
  std::string bytes;
  if (!ReadSmallFile(Set().files[std::size_t(place - 1)], kMaxLevelCodeFileBytes, &bytes)) return;
  TKeptCode kept = KeepLevelBytes(player_folder_ + "/Level", bytes, brick_image_);
  if (kept.level != 0 && !kept.already)
    kept.notice = Tr("Behalten als eigenes Level ") + std::to_string(kept.level);
  TellKept(kept);
  if (kept.level == 0) return;
  // The own set learns of it; this set stays as it is.
  const std::string key = Set().key;
  const bool linked = sets_.front().key == kLinkedSetKey;
  const TLevelSet link = sets_.front();
  sets_ = FindSets();
  if (linked) sets_.insert(sets_.begin(), link);
  for (std::size_t n = 0; n < sets_.size(); ++n)
    if (sets_[n].key == key) set_ = n;
}

std::string TPlayerSession::GeneratedTopLine(std::int32_t place) {
  const std::string dot = " \u00b7 ";
  if (Set().key == kEndlessSetKey) {
    std::string line = Tr(kEndlessSetName) + dot + "Level " + std::to_string(place);
    if (const TRun& best = progress_.best_run; best.levels > 0)
      line += dot + Tr("Bester Lauf: ") + std::to_string(best.levels) + " Level" + Tr(" in ") +
              std::to_string(best.seconds) + " s";
    return line;
  }
  std::string line = Tr(kDailySetName) + (" " + DateText(daily_date_));
  if (const auto today = progress_.daily.find(DateKey(daily_date_)); today != progress_.daily.end())
    line += dot + Tr("Heute: ") + std::to_string(today->second) + " s";
  if (const std::int32_t days = DaysInARow(progress_, daily_date_); days > 0)
    line += dot + DaysInARowText(days);
  return line;
}

// "Chroma Volley · Tageslevel 2026-12-20 · 23 s · 4 Tage in Folge"
std::string TPlayerSession::DailyResultLine() {
  const std::string dot = " \u00b7 ";
  const auto today = progress_.daily.find(DateKey(daily_date_));
  if (today == progress_.daily.end()) return {};
  return "Chroma Volley" + dot + Tr(kDailySetName) + (" " + DateText(daily_date_)) + dot +
         std::to_string(today->second) + " s" + dot +
         DaysInARowText(DaysInARow(progress_, daily_date_));
}

bool TPlayerSession::ShareOffered() const {
  return Set().key == kDailySetKey && daily_made_ &&
         progress_.daily.count(DateKey(daily_date_)) != 0;
}

std::string TPlayerSession::ShareOffer() {
  return Tr(platform_.TouchFirst() ? kShareByTouch : kShareByKey) + DailyResultLine();
}

// The line, and the level itself: its link where the build knows where the
// game is served, else its code.
void TPlayerSession::ShareDailyResult() {
  std::string text = DailyResultLine();
  std::string bytes;
  std::string code;
  if (ReadSmallFile(Set().files.front(), kMaxLevelCodeFileBytes, &bytes) &&
      EncodeLevelCode(bytes, &code) == TLevelCodeError::kNone) {
    const std::string base = BuiltShareBase();
    text += " " + (base.empty() ? code : LevelLink(base, code));
  }
  platform_.SetClipboardText(text);
  notices_.Clear();
  Notice([line = DailyResultLine()] { return Tr("Kopiert: ") + line; }, "", {});
}

void TPlayerSession::DrawShareOffer() {
  if (ShareOffered()) platform_.DrawText(ShareOffer(), kLineX, kShareY);
}

// On a touch screen the share line is its key, as the linked level's offer is.
void TPlayerSession::ShareTouchKey(std::vector<TTouchKey>& keys) {
  if (!ShareOffered()) return;
  keys.push_back({int(kLineX), int(kShareY), platform_.Canvas().TextWidth(ShareOffer()),
                  kShareHeight, rules::kShareKey});
}
