#pragma once
// The game-state machine: start screen, play, level change or won screen,
// lost screen. One Frame() is one tick of the frame timer. The levels come
// from a session (game_session.h), which keeps whatever is the player's.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assists.h"
#include "game_clock.h"
#include "game_session.h"
#include "game_state.h"
#include "image_set.h"
#include "level_record.h"
#include "platform.h"
#include "playfield.h"
#include "rules.h"
#include "sound_events.h"
#include "timer.h"

class TGame final : TLevelChooser {
 public:
  // Start-up after the window is open: seeds the generator, makes the
  // buttons (the first selected) and the frame timer, and loads level 1.
  // Plays the shipped levels only and keeps nothing.
  TGame(TPlatform& platform, const TImageSet& images);
  // The same over the session's levels, where the session opens it.
  TGame(TPlatform& platform, const TImageSet& images, std::unique_ptr<TGameSession> session);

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
  // Frames until Finished(), then the session ends.
  void Run();
  // A frame would start at once: for a loop that cannot wait, such as the browser's.
  bool FrameDue() { return ttFrameTimer.Due(); }
  // The set being played; iLevel is the place in it.
  const TLevelSet& CurrentSet() const { return session_->Set(); }
  // Past the set's last level: the won screen.
  bool WonAllLevels() const { return iLevel > CurrentSet().Size(); }

  // The assists (H); off at first. Told of every change made with H.
  bool AssistsOn() const { return assists_.on; }
  void SetAssists(bool on) { assists_.on = on; }
  std::function<void(bool)> on_assists_changed;
  bool Paused() const { return clock_.Paused(); }
  // F1's help over the screen; play's clock stands while it shows.
  bool HelpShown() const { return help_; }
  std::int32_t Level() const override { return iLevel; }
  // Place of the current set, loaded afresh with full energy.
  void ChooseLevel(std::int32_t place) override;

  TPlayfield field;
  TGameState iGameState = TGameState::kStartScreen;
  std::int32_t iLevel = 1;
  std::int32_t iLevelStartTime = 0;
  std::int32_t iLevelTimeLimit = rules::kLevelTimeLimit;
  std::int32_t iLevelCleared = 0;
  std::int32_t iLevelClearedTime = 0;
  std::int32_t iLevelClearedDelay = rules::kLevelClearedDelay;

 private:
  // Takes in the step's input, clears, runs the current state and shows the frame.
  void Step();
  void OpenHelp();
  void HelpStep(TInput& in);
  void StartScreen(TInput& in);
  void ReadAssistsKey(TInput& in);
  // P or a minimised window, in the playing state.
  void ReadPause(bool pause_pressed, std::optional<std::int32_t> minimised);
  void Play(TInput& in);
  void DrawPaused();
  void DrawPlayTexts(std::int32_t seconds_left);
  std::int32_t SecondsLeft();
  void NextLevel(TInput& in);
  void Lost(TInput& in);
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
  // The place the player opens at next time: the won screen starts the set over.
  std::int32_t PlaceToKeep() const { return WonAllLevels() ? 1 : iLevel; }

  TPlatform& platform_;
  const TImageSet& images_;
  TTimer ttFrameTimer;
  TSoundEvents sounds_{platform_};
  TAssists assists_{platform_, images_};
  // Play's time; the frame timer keeps the platform's.
  TGameClock clock_{platform_};
  // After a pause the left button counts as held only once it was up.
  bool await_release_ = false;
  // The left button in the last playing step, to tell where a press began.
  bool was_down_ = false;
  // Filled in place each frame, so that a playing frame allocates nothing for it.
  TTouchLayout touch_layout_;

  std::unique_ptr<TGameSession> session_;
  bool help_ = false;
  bool help_paused_ = false;  // the help stopped play's clock
  bool help_drawn_ = false;   // it stays on the canvas until closed
  std::int32_t cleared_seconds_left_ = 0;
};

// The game as it starts, with these bricks in place of level 1's: the
// editor's play-test and the level tool's picture of a level.
std::unique_ptr<TGame> MakeGameWithBricks(TPlatform& platform, const TImageSet& images,
                                          const std::vector<TLevelRecord>& bricks);
