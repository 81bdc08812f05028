#pragma once
// The game-state machine: start screen, play, level change or won screen,
// lost screen. One Frame() is one tick of the frame timer.
#include <cstdint>

#include "game_state.h"
#include "image_set.h"
#include "platform.h"
#include "playfield.h"
#include "rules.h"
#include "sound_events.h"
#include "timer.h"

class TGame {
 public:
  // Start-up after the window is open: seeds the generator, makes the
  // buttons (the first selected) and the frame timer, and loads level 1.
  TGame(TPlatform& platform, const TImageSet& images);

  // Escape was hit or the window asked to close; read between frames.
  bool Finished();
  // Waits for the timer, clears, runs the current state, shows the frame.
  void Frame();
  // Frames until Finished().
  void Run();
  // A frame would start at once: for a loop that cannot wait, such as the browser's.
  bool FrameDue() { return ttFrameTimer.Due(); }

  TPlayfield field;
  TGameState iGameState = TGameState::kStartScreen;
  std::int32_t iLevel = 1;
  std::int32_t iLevelStartTime = 0;
  std::int32_t iLevelTimeLimit = rules::kLevelTimeLimit;
  std::int32_t iLevelCleared = 0;
  std::int32_t iLevelClearedTime = 0;
  std::int32_t iLevelClearedDelay = rules::kLevelClearedDelay;

 private:
  void StartScreen();
  void Play();
  void NextLevel();
  void Lost();
  void DrawBricks();
  void DestroyAllBricks();
  bool CountdownOver();
  void LevelCleared(int enemies);
  void DrawEnergyBar();
  void NewGame();
  // Taps are Enter on the start, won and lost screens; in play the buttons are their keys.
  TTouchLayout TouchLayoutNow();

  TPlatform& platform_;
  const TImageSet& images_;
  TTimer ttFrameTimer;
  TSoundEvents sounds_{platform_};
};
