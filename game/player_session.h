#pragma once
// The installed game's player: the level sets to choose from on the start
// screen with its top line, progress and where the player was, level codes
// and the linked level kept as own levels, the settings, and the notices of
// every failure to keep any of it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_writer.h"
#include "game.h"
#include "game_session.h"
#include "level_code_keep.h"
#include "level_record.h"
#include "level_sets.h"
#include "notices.h"
#include "platform.h"
#include "progress.h"
#include "settings_file.h"
#include "translate.h"

// Where the own set is empty: how the player makes levels there.
inline constexpr const char* kMakeOwnLevelsHint =
    N_("Noch keine eigenen Level: chromavolley-editor 1 legt Level 1 an, Strg+V fügt einen "
       "Level-Code ein");
inline constexpr const char* kMakeOwnLevelsHintInBrowser =
    N_("Noch keine eigenen Level: der Level-Editor (editor.html) baut eines, S behält ein "
       "verlinktes, Strg+V fügt einen Level-Code ein");
// By touch, with neither S nor Strg+V nor the editor's mouse and keys.
inline constexpr const char* kMakeOwnLevelsHintByTouch =
    N_("Noch keine eigenen Level: ein Level-Link bringt eines; gebaut werden sie mit Maus und "
       "Tastatur im Level-Editor (editor.html)");

struct TPlayerSetup {
  // The player's data folder; empty keeps nothing.
  std::string folder;
  // Files are written on a thread of their own (see TFileWriter).
  bool write_in_background = false;
  // A level file to play first, as the set "Geteiltes Level", with the offer
  // to keep it as an own level: the browser's level link. Empty: none.
  std::string linked_level = {};
  // Why a level link was refused, told on the first start screen.
  TLevelCodeError link_error = TLevelCodeError::kNone;
  const char* make_own_levels_hint = kMakeOwnLevelsHint;
  // Where the player plays by touch (TPlatform::TouchFirst), if it says otherwise.
  const char* make_own_levels_hint_by_touch = nullptr;
  // The level of a seed at a difficulty (1 to 5), proven clearable: GenerateLevel
  // (proof/level_proof.h), which links the game and so is handed in by the program.
  // Empty: no generated sets ("Tageslevel", "Endlos").
  std::function<std::vector<TLevelRecord>(std::uint64_t seed, int difficulty)> generate_level = {};
};

// The daily level's difficulty, the same for every player.
inline constexpr int kDailyDifficulty = 3;

class TPlayerSession final : public TGameSession {
 public:
  // brick_image judges overlaps of the levels kept, as the editor does.
  TPlayerSession(TPlatform& platform, const TPlayerSetup& setup, const TImage* brick_image);

  const TLevelSet& Set() const override { return sets_[set_]; }
  void Begin(TLevelChooser& game) override;
  void BeforeStartScreen(TInput& in) override;
  void StartScreen(TInput& in, TLevelChooser& game) override;
  void LevelStarted(std::int32_t place) override;
  void LevelCleared(std::int32_t place, std::int32_t seconds_taken) override;
  void LevelLost(std::int32_t place) override;
  void KeepPlace(std::int32_t place) override;
  void DrawOverEnd(const char* touch_hint) override;
  void StartScreenTouchKeys(std::vector<TTouchKey>& keys) override;
  void Quit(std::int32_t place) override;

  // A failure to keep the player's data: stderr gets log, the screen the rest.
  void Notice(TNotices::TText screen, const std::string& path, const std::string& log) {
    notices_.Add(std::move(screen), path, log);
  }
  bool AssistsAtStart() const { return AssistsSetting(settings_); }
  // Every change made with H; a failure to keep it is a notice.
  void KeepAssists(bool on);
  // Told of every change of language made with L, once it is kept.
  std::function<void(TLanguage)> on_language_changed;

 private:
  void SetAsideDamagedSettings();
  void ReadLanguageKey(TInput& in);
  void ReadProgress();
  void SetAsideDamagedProgress();
  // The set's place of reached levels, from 1.
  std::int32_t ReachedPlace() const;
  void NoteWhereThePlayerIs(std::int32_t place);
  void KeepProgress();
  // A write that failed is told, and progress is kept no more.
  void TellFailedWrites();
  void NextSet(TLevelChooser& game);
  void DrawTopLine(std::int32_t place);
  const char* OwnLevelsHint();
  // Level codes and links (player_session_codes.cpp): Ctrl+V on the own
  // levels' start screen, the linked level and the key that keeps it.
  void LevelCodeKeys(TInput& in, TLevelChooser& game);
  void PasteLevelCode(TLevelChooser& game);
  void KeepLinkedLevel();
  void OpenLinkedLevel(const std::string& file);
  void FindSetsAgain();
  void TellKept(const TKeptCode& kept);
  bool LinkedOfferShown() const;
  const char* LinkedOffer();
  void DrawLinkedOffer();
  // The generated sets (player_session_generated.cpp): the daily level and the
  // endless run, made when the set is entered, never in play.
  std::vector<TLevelSet> FindSets() const;
  bool GeneratedSet() const;
  void EnterGeneratedSet();
  bool MakeLevel(const std::string& file, std::uint64_t seed, int difficulty);
  void MakeDailyLevel(const TDate& date);
  void NewRun();
  void GeneratedLevelCleared(std::int32_t place, std::int32_t seconds_taken);
  void GeneratedKeys(TInput& in, TLevelChooser& game);
  void KeepGeneratedLevel(std::int32_t place);
  std::string GeneratedTopLine(std::int32_t place);
  std::string DailyResultLine();
  bool ShareOffered() const;
  std::string ShareOffer();
  void ShareDailyResult();
  void DrawShareOffer();
  void ShareTouchKey(std::vector<TTouchKey>& keys);

  TPlatform& platform_;
  const TImage* brick_image_;
  std::string player_folder_;  // empty: nothing kept
  TSettingsFile settings_;
  std::vector<TLevelSet> sets_;
  std::size_t set_ = 0;
  bool own_hint_ = false;  // Tab found no own levels: say how to make some
  const char* make_own_levels_hint_;
  const char* make_own_levels_hint_by_touch_;
  std::string progress_path_;  // empty: nothing kept
  TProgress progress_;
  bool progress_changed_ = false;
  TFileWriter writer_;
  TNotices notices_;
  // By set: the level shown when Tab left it, to open again when Tab comes back.
  std::map<std::string, std::int32_t> last_level_;
  bool linked_kept_ = false;  // the linked level is among the own levels now
  std::string linked_level_;
  TLevelCodeError link_error_;
  std::function<std::vector<TLevelRecord>(std::uint64_t, int)> generate_level_;
  TDate daily_date_ = {0, 0, 0};  // of the daily level made
  bool daily_made_ = false;       // its file holds the level of daily_date_
  bool run_made_ = false;         // the endless run's files hold its levels
  std::uint64_t run_seed_ = 0;
  std::uint64_t runs_ = 0;
  TRun run_;  // the endless run so far
};

// The installed game: the rules over the player's session, with the assists
// from the settings and every change kept.
std::unique_ptr<TGame> MakePlayersGame(TPlatform& platform, const TImageSet& images,
                                       const TPlayerSetup& setup,
                                       std::function<void(TLanguage)> on_language_changed = {});
