#pragma once
// The game-state machine: start screen, play, level change or won screen,
// lost screen. One Frame() is one tick of the frame timer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assists.h"
#include "file_writer.h"
#include "game_clock.h"
#include "game_state.h"
#include "image_set.h"
#include "level_code_keep.h"
#include "level_record.h"
#include "level_sets.h"
#include "notices.h"
#include "platform.h"
#include "playfield.h"
#include "progress.h"
#include "rules.h"
#include "sound_events.h"
#include "timer.h"
#include "translate.h"

// What the installed game adds to the bare rules: the level sets to choose
// from on the start screen with its top line, and the player's progress kept
// in folder (the player's data folder; empty keeps nothing).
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
};

class TGame {
 public:
  // Start-up after the window is open: seeds the generator, makes the
  // buttons (the first selected) and the frame timer, and loads level 1.
  // Plays the shipped levels only and keeps nothing.
  TGame(TPlatform& platform, const TImageSet& images);
  // The same, then reads the progress and finds the level sets of player.
  TGame(TPlatform& platform, const TImageSet& images, const TPlayerSetup& player);

  // Escape was hit (not while the help shows) or the window asked to close;
  // read between frames.
  bool Finished();
  // Waits for the timer, clears, runs the current state, shows the frame:
  // one step of play per call, however late, as tests and replays step it.
  void Frame();
  // Waits for the timer, then runs every step of play that came due since
  // the last (up to kMaxStepsPerFrame) and shows only the last: play keeps
  // its speed on a machine too slow to draw every frame.
  void CatchUpFrame();
  static constexpr std::int64_t kMaxStepsPerFrame = 5;
  // Frames until Finished(), then keeps where the player was.
  void Run();
  // A frame would start at once: for a loop that cannot wait, such as the browser's.
  bool FrameDue() { return ttFrameTimer.Due(); }
  // The set being played; iLevel is the place in it.
  const TLevelSet& CurrentSet() const { return sets_[set_]; }
  // Past the set's last level: the won screen.
  bool WonAllLevels() const { return iLevel > CurrentSet().Size(); }

  // The assists (H); off at first. Told of every change made with H.
  bool AssistsOn() const { return assists_.on; }
  void SetAssists(bool on) { assists_.on = on; }
  std::function<void(bool)> onAssistsChanged;
  // Told of every change of language made with L.
  std::function<void(TLanguage)> onLanguageChanged;
  bool Paused() const { return clock_.Paused(); }
  // F1's help over the screen; play's clock stands while it shows.
  bool HelpShown() const { return help_; }
  // A failure to keep the player's data: stderr gets log, the screen the rest.
  void Notice(const std::string& screen, const std::string& path, const std::string& log) {
    notices_.Add(screen, path, log);
  }
  // Where the player is kept for the next start, when it changed.
  void KeepWhereThePlayerIs();

  TPlayfield field;
  TGameState iGameState = TGameState::kStartScreen;
  std::int32_t iLevel = 1;
  std::int32_t iLevelStartTime = 0;
  std::int32_t iLevelTimeLimit = rules::kLevelTimeLimit;
  std::int32_t iLevelCleared = 0;
  std::int32_t iLevelClearedTime = 0;
  std::int32_t iLevelClearedDelay = rules::kLevelClearedDelay;

 private:
  // Clears, runs the current state and shows the frame.
  void Step();
  void OpenHelp();
  void HelpStep();
  void StartScreen();
  void ReadAssistsKey();
  void ReadLanguageKey();
  // P or a minimised window, in the playing state.
  void ReadPause(bool pausePressed, std::optional<std::int32_t> minimised);
  void Play();
  void DrawPaused();
  void DrawPlayTexts(std::int32_t secondsLeft);
  std::int32_t SecondsLeft();
  void NextLevel();
  void Lost();
  void DrawBricks();
  void DestroyAllBricks();
  friend std::unique_ptr<TGame> MakeGameWithBricks(TPlatform&, const TImageSet&,
                                                   const std::vector<TLevelRecord>&);
  bool CountdownOver();
  void LevelCleared(int enemies);
  void DrawEnergyBar();
  void NewGame();
  // Taps are Enter on the start, won and lost screens; in play the buttons are their keys.
  const TTouchLayout& TouchLayoutNow();
  void LoadCurrentLevel();
  void StartScreenChoices();
  void ChooseLevel(std::int32_t place);
  void NextSet();
  void DrawTopLine();
  void DrawTouchHint(const char* text);
  // Below the top line and the own set's hint.
  float NoticesY() const;
  void ReadProgress();
  void SetAsideDamagedProgress();
  void ResumeWhereThePlayerWas();
  // The set's place of reached levels, from 1.
  std::int32_t ReachedPlace() const;
  void NoteWhereThePlayerIs();
  void KeepProgress();
  // A write that failed is told, and progress is kept no more.
  void TellFailedWrites();
  // Level codes and links (game_level_codes.cpp): Ctrl+V on the own levels'
  // start screen, the linked level and the key that keeps it.
  void LevelCodeKeys();
  void PasteLevelCode();
  void KeepLinkedLevel();
  void OpenLinkedLevel(const std::string& file);
  void TellKept(const TKeptCode& kept);
  bool LinkedOfferShown() const;
  const char* LinkedOffer();
  void DrawLinkedOffer();
  void AddLinkedOfferTouch(std::vector<TTouchKey>& keys);
  const char* OwnLevelsHint();

  TPlatform& platform_;
  const TImageSet& images_;
  TTimer ttFrameTimer;
  TSoundEvents sounds_{platform_};
  TAssists assists_{platform_, images_};
  // Play's time; the frame timer keeps the platform's.
  TGameClock clock_{platform_};
  // After a pause the left button counts as held only once it was up.
  bool awaitRelease_ = false;
  // Filled in place each frame, so that a playing frame allocates nothing for it.
  TTouchLayout touchLayout_;

  std::vector<TLevelSet> sets_{ShippedSet()};
  std::size_t set_ = 0;
  bool choices_ = false;   // the sets, the arrows and the top line
  bool own_hint_ = false;  // Tab found no own levels: say how to make some
  const char* make_own_levels_hint_ = kMakeOwnLevelsHint;
  const char* make_own_levels_hint_by_touch_ = nullptr;
  std::string progress_path_;  // empty: nothing kept
  TProgress progress_;
  bool progress_changed_ = false;
  std::unique_ptr<TFileWriter> writer_;
  bool help_ = false;
  bool help_paused_ = false;  // the help stopped play's clock
  bool help_drawn_ = false;   // it stays on the canvas until closed
  TNotices notices_;
  std::int32_t cleared_seconds_left_ = 0;
  std::string player_folder_;  // empty: nothing kept
  bool linked_kept_ = false;   // the linked level is among the own levels now
};

// The game as it starts, with these bricks in place of level 1's: the
// editor's play-test and the level tool's picture of a level.
std::unique_ptr<TGame> MakeGameWithBricks(TPlatform& platform, const TImageSet& images,
                                          const std::vector<TLevelRecord>& bricks);
