/*
 * Carries a player's state across the game's screens: the level sets, the current set and place,
 * progress read from and written to the player's folder, the language and assists settings, and
 * notices of failures. Begin restores where the player was, StartScreen reads the keys of the
 * start screen, and the level callbacks record clears and places. Progress is marked changed in
 * memory and written through writer_ only from LevelStarted, KeepPlace and Quit. An empty
 * progress_path_ means nothing more is written in this session.
 */
#include "player_session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "help.h"
#include "language_setting.h"
#include "player_data.h"
#include "rules.h"

namespace fs = std::filesystem;

namespace {
// A hint's line below a line of the screen's own.
constexpr int kHintBelow = 24;
constexpr float kLineX = 10, kTopLineY = 8, kSecondLineY = 28;
}  // namespace

TPlayerSession::TPlayerSession(TPlatform& platform, const TPlayerSetup& setup,
                               const TImage* brick_image)
    : platform_(platform),
      brick_image_(brick_image),
      player_folder_(setup.folder),
      settings_(setup.folder),
      sets_(FindLevelSets(setup.folder)),
      make_own_levels_hint_(setup.make_own_levels_hint),
      make_own_levels_hint_by_touch_(setup.make_own_levels_hint_by_touch),
      writer_(setup.write_in_background),
      linked_level_(setup.linked_level),
      link_error_(setup.link_error),
      generate_level_(setup.generate_level) {
  // sets_ is first filled by FindLevelSets in the initialiser and then replaced by FindSets.
  // ReadProgress must come after this, as it clamps progress set by set.
  sets_ = FindSets();
  // Without a player folder, progress_path_ stays empty and progress is neither read nor written.
  if (!setup.folder.empty()) progress_path_ = setup.folder + "/" + kProgressFileName;
  ReadProgress();
}

void TPlayerSession::Begin(TLevelChooser& game) {
  for (std::size_t n = 0; n < sets_.size(); ++n) {
    // Only a set that is still found restores its last level, clamped to the places reached;
    // otherwise the game's own choice stays.
    if (sets_[n].key != progress_.last_set) continue;
    set_ = n;
    EnterGeneratedSet();
    game.ChooseLevel(
        std::clamp<std::int32_t>(sets_[n].PlaceOf(progress_.last_level), 1, ReachedPlace()));
    break;
  }
  // A link opened now goes before where the player was.
  if (!linked_level_.empty()) {
    // A linked level is opened after the restore and chosen at place 1, so it wins over the last
    // place.
    OpenLinkedLevel(linked_level_);
    game.ChooseLevel(1);
  }
  if (link_error_ != TLevelCodeError::kNone)
    Notice([error = link_error_] { return Tr("Level-Link abgelehnt: ") + LinkCodeProblem(error); },
           "", "chromavolley: the level link: " + LevelCodeErrorText(link_error_));
  if (settings_.Damaged()) SetAsideDamagedSettings();
}

// A settings file that is not ours is kept aside before the first write over it.
void TPlayerSession::SetAsideDamagedSettings() {
  const std::string path = settings_.Path();
  int error = 0;
  // aside holds the new name when the move worked; it is empty on failure, with error set.
  if (const std::string aside = settings_.SetAside(&error); !aside.empty())
    Notice([] { return std::string(Tr("Einstellungen waren unlesbar und liegen nun in")); }, aside,
           "chromavolley: " + path + " is damaged; kept as " + aside);
  else
    Notice(
        [error] {
          return Tr("Einstellungen sind unlesbar und können nicht beiseitegelegt werden (") +
                 WriteErrorText(error) + "):";
        },
        path,
        "chromavolley: " + path + " is damaged and cannot be moved aside: " + std::strerror(error));
}

void TPlayerSession::KeepAssists(bool on) {
  // A nonzero errno from the write becomes a notice that names the settings file.
  if (const int error = KeepAssistsSetting(settings_, on))
    Notice(
        [error] {
          return Tr("Hilfen-Einstellung kann nicht gespeichert werden (") + WriteErrorText(error) +
                 "):";
        },
        settings_.Path(),
        "chromavolley: cannot keep the assists setting in " + settings_.Path() + ": " +
            std::strerror(error));
}

void TPlayerSession::BeforeStartScreen(TInput& in) {
  TellFailedWrites();
  ReadLanguageKey(in);
}

void TPlayerSession::ReadLanguageKey(TInput& in) {
  if (!in.KeyHit(rules::kLanguageKey)) return;
  // Toggles only between German and English, and the switch stands even when it cannot be kept.
  SetLanguage(Language() == TLanguage::kGerman ? TLanguage::kEnglish : TLanguage::kGerman);
  if (const int error = KeepLanguageSetting(settings_, Language()))
    Notice(
        [error] {
          return Tr("Spracheinstellung kann nicht gespeichert werden (") + WriteErrorText(error) +
                 "):";
        },
        settings_.Path(),
        "chromavolley: cannot keep the language setting in " + settings_.Path() + ": " +
            std::strerror(error));
  // The callback, when one is set, hears of the change after the setting has been kept or its
  // failure noted.
  if (on_language_changed) on_language_changed(Language());
}

void TPlayerSession::StartScreen(TInput& in, TLevelChooser& game) {
  // Every press counts, also several within one frame.
  const std::int32_t reached = ReachedPlace();
  const int back = in.KeyHit(rules::kPreviousLevelKey);
  const int on = in.KeyHit(rules::kNextLevelKey);
  // KeyHit counts presses. At place 3, with two Left presses, no Right and 5 reached, the place
  // becomes 1; the result stays within 1 to reached.
  const std::int32_t place = std::clamp<std::int32_t>(game.Level() - back + on, 1, reached);
  // Generated sets ignore the arrow keys here.
  if ((back || on) && place != game.Level() && !GeneratedSet()) game.ChooseLevel(place);
  for (int n = in.KeyHit(rules::kNextSetKey); n > 0; --n) NextSet(game);
  GeneratedKeys(in, game);  // before S is read for a linked level
  LevelCodeKeys(in, game);
  DrawTopLine(game.Level());
  platform_.DrawText(Tr(platform_.TouchFirst() ? kTouchStartHint : kHelpHint),
                     float(platform_.GraphicsWidth() / 2),
                     float(platform_.GraphicsHeight() / 2 + kHintBelow));
}

void TPlayerSession::LevelStarted(std::int32_t place) {
  notices_.Clear();
  NoteWhereThePlayerIs(place);
  // Progress is written only when something changed.
  if (progress_changed_) KeepProgress();
}

void TPlayerSession::LevelCleared(std::int32_t place, std::int32_t seconds_taken) {
  if (GeneratedSet()) return GeneratedLevelCleared(place, seconds_taken);
  const TLevelSet& set = Set();
  // The place after is clamped to Size(), so the last level passes its own number; RecordClear's
  // result marks progress as changed.
  progress_changed_ |= RecordClear(progress_[set.key], set.Number(place), seconds_taken,
                                   set.Number(std::min(place + 1, set.Size())));
}

void TPlayerSession::KeepPlace(std::int32_t place) {
  NoteWhereThePlayerIs(place);
  if (progress_changed_) KeepProgress();
}

void TPlayerSession::DrawOverEnd(const char* touch_hint) {
  if (touch_hint && platform_.TouchFirst())
    platform_.DrawText(Tr(touch_hint), float(platform_.GraphicsWidth() / 2),
                       float(platform_.GraphicsHeight() / 2 + 100 + kHintBelow));
  notices_.Draw(platform_);
}

void TPlayerSession::Quit(std::int32_t place) {
  KeepPlace(place);
  // Finish comes before TellFailedWrites so that a failure of the last write can be told.
  writer_.Finish();
  TellFailedWrites();
}

void TPlayerSession::NextSet(TLevelChooser& game) {
  FindSetsAgain();
  // The own set has a place in the cycle even when empty: there Tab says how
  // to make some and the set stays.
  const bool own_missing = sets_.back().name != kOwnSetName;
  // Without an own set, the first Tab from the last set only shows the own-levels hint; the next
  // Tab moves on and clears it.
  if (own_missing && !own_hint_ && set_ + 1 == sets_.size()) {
    own_hint_ = true;
    return;
  }
  own_hint_ = false;
  const std::size_t next = (set_ + 1) % sets_.size();
  // With a single set nothing changes.
  if (next == set_) return;
  // The level left is remembered by its number, so coming back finds it even when FindSetsAgain
  // has shifted the places.
  last_level_[Set().key] = Set().Number(game.Level());
  set_ = next;
  EnterGeneratedSet();
  const auto last = last_level_.find(Set().key);
  game.ChooseLevel(last == last_level_.end()
                       ? 1
                       : std::clamp<std::int32_t>(Set().PlaceOf(last->second), 1, ReachedPlace()));
}

void TPlayerSession::DrawTopLine(std::int32_t place) {
  const TLevelSet& set = Set();
  const TSetProgress& progress = progress_[set.key];
  const std::int32_t number = set.Number(place);
  // Latin-1 only, as the browser's glyph atlas holds no arrows. An own
  // level goes by its file's number, which the editor knows it by.
  std::string line = Tr(set.name) + " \u00b7 Level " + std::to_string(number);
  if (GeneratedSet())
    line = GeneratedTopLine(place);
  else if (set.key == kOwnSetKey)
    line += " (" + std::to_string(place) + Tr(" von ") + std::to_string(set.Size()) + ")";
  else
    line += Tr(" von ") + std::to_string(set.Size());
  // Best times are kept by level number, not by place.
  if (const auto best = progress.best.find(number); best != progress.best.end())
    line += std::string(" \u00b7 ") + Tr("Bestzeit") + " " + std::to_string(best->second) + " s";
  if (ReachedPlace() > 1 && !GeneratedSet()) line += " \u00b7 <-/-> Level";
  // The Tab preview names the own set exactly when NextSet would show the hint next.
  const bool own_next = !own_hint_ && set_ + 1 == sets_.size() && sets_.back().name != kOwnSetName;
  line += " \u00b7 Tab " +
          Tr(own_next ? std::string(kOwnSetName) : sets_[(set_ + 1) % sets_.size()].name);
  platform_.DrawText(line, kLineX, kTopLineY);
  if (own_hint_) platform_.DrawText(Tr(OwnLevelsHint()), kLineX, kSecondLineY);
  DrawLinkedOffer();
  DrawShareOffer();
  notices_.Draw(platform_);
}

const char* TPlayerSession::OwnLevelsHint() {
  return make_own_levels_hint_by_touch_ && platform_.TouchFirst() ? make_own_levels_hint_by_touch_
                                                                  : make_own_levels_hint_;
}

void TPlayerSession::ReadProgress() {
  if (progress_path_.empty()) return;
  std::string problem;
  std::string text;
  TProgressFile file = TProgressFile::kOk;
  if (ReadSmallFile(progress_path_, kMaxProgressBytes, &text)) {
    progress_ = ParseProgress(text, &problem, &file);
  } else if (std::error_code error; fs::exists(progress_path_, error)) {
    problem = "unreadable or longer than " + std::to_string(kMaxProgressBytes) + " bytes";
    file = TProgressFile::kDamaged;
  }
  for (const TLevelSet& set : sets_)
    ClampProgress(progress_[set.key], set.Number(set.Size()), &problem);
  if (file == TProgressFile::kNewer) {
    Notice(
        [] {
          return std::string(
              Tr("Fortschritt einer neueren Version: er bleibt unverändert, "
                 "diesmal wird nichts gespeichert."));
        },
        progress_path_,
        "chromavolley: " + progress_path_ + ": " + problem + "; left as it is, keeping nothing");
    // A newer file is left untouched: progress starts empty, and the cleared path stops every
    // write.
    progress_ = {};
    progress_path_.clear();
  } else if (file == TProgressFile::kDamaged) {
    SetAsideDamagedProgress();
  } else if (!problem.empty()) {
    // Smaller problems are only logged, and what was read is kept.
    std::fprintf(stderr, "chromavolley: %s: %s; the rest is ignored or clamped\n",
                 progress_path_.c_str(), problem.c_str());
  }
}

// What could be read is played on with; the file itself is kept for the player.
void TPlayerSession::SetAsideDamagedProgress() {
  int error = 0;
  const std::string aside = MoveAside(progress_path_, &error);
  if (!aside.empty()) {
    Notice([] { return std::string(Tr("Fortschritt war unlesbar und liegt nun in")); }, aside,
           "chromavolley: " + progress_path_ + " is damaged; kept as " + aside);
    return;
  }
  Notice(
      [error] {
        return Tr("Fortschritt ist unlesbar und kann nicht beiseitegelegt werden (") +
               WriteErrorText(error) + Tr("); er bleibt, diesmal wird nichts gespeichert:");
      },
      progress_path_,
      "chromavolley: " + progress_path_ +
          " is damaged and cannot be moved aside: " + std::strerror(error) + "; keeping nothing");
  // When the file cannot be moved, clearing the path keeps it from being overwritten for the rest
  // of the session.
  progress_path_.clear();
}

std::int32_t TPlayerSession::ReachedPlace() const {
  const TLevelSet& set = Set();
  const auto it = progress_.sets.find(set.key);
  const std::int32_t reached = it == progress_.sets.end() ? 1 : it->second.reached;
  // Turns the reached level number into a place. Numbers {2, 5, 9} with reached 5 give PlaceOf(6)
  // - 1 = 2. No progress counts as reached 1, and the result stays within 1 to max(Size, 1).
  return std::clamp<std::int32_t>(set.PlaceOf(reached + 1) - 1, 1, std::max(set.Size(), 1));
}

void TPlayerSession::NoteWhereThePlayerIs(std::int32_t place) {
  const TLevelSet& set = Set();
  const std::int32_t level = set.Number(place);
  // Only a real change marks progress for writing.
  if (progress_.last_set == set.key && progress_.last_level == level) return;
  progress_.last_set = set.key;
  progress_.last_level = level;
  progress_changed_ = true;
}

void TPlayerSession::KeepProgress() {
  // The flag is cleared even without a path, so a session that keeps nothing does not try again.
  progress_changed_ = false;
  if (progress_path_.empty()) return;
  // KeptProgress drops the sets whose progress is not kept by level.
  writer_.Write(progress_path_, FormatProgress(KeptProgress(progress_)));
  TellFailedWrites();
}

void TPlayerSession::TellFailedWrites() {
  for (const TFileWriter::TFailure& failure : writer_.TakeFailures()) {
    if (failure.path != progress_path_) continue;  // told already
    Notice(
        [error = failure.error] {
          return Tr("Fortschritt kann nicht gespeichert werden (") + WriteErrorText(error) + "):";
        },
        failure.path,
        "chromavolley: cannot keep progress in " + failure.path + ": " +
            std::strerror(failure.error) + "; playing on without");
    // After a failed progress write the path is cleared, so the session plays on without writing
    // again.
    progress_path_.clear();
  }
}

std::unique_ptr<TGame> MakePlayersGame(TPlatform& platform, const TImageSet& images,
                                       const TPlayerSetup& setup,
                                       std::function<void(TLanguage)> on_language_changed) {
  // The session is moved into the game, so the reference and the assists callback that use it
  // depend on the game keeping it.
  auto owned = std::make_unique<TPlayerSession>(platform, setup, images.tiBrickImage.get());
  TPlayerSession& session = *owned;
  session.on_language_changed = std::move(on_language_changed);
  auto game = std::make_unique<TGame>(platform, images, std::move(owned));
  game->SetAssists(session.AssistsAtStart());
  game->on_assists_changed = [&session](bool on) { session.KeepAssists(on); };
  return game;
}
