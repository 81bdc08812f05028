#include "game.h"

#include <string>

#include "brick.h"
#include "brick_pass.h"
#include "button.h"
#include "circle.h"
#include "clock.h"
#include "level_file.h"

namespace {
constexpr const char* kPauseText = "Pause – P druecken zum Weiterspielen";

// The brick pass tells sound and the assists alike.
struct TPassEvents {
  TSoundEvents& sounds;
  TAssists& assists;
  void Fell(const TBrick& brick) {
    sounds.Fell(brick);
    assists.Fell(brick);
  }
  void Met(const TBrick& brick, bool hit, bool lost) {
    sounds.Met(brick, hit, lost);
    assists.Met(brick, hit, lost);
  }
};
}  // namespace

TGame::TGame(TPlatform& platform, const TImageSet& images)
    : field(platform), platform_(platform), images_(images), ttFrameTimer(platform, 60) {
  field.tiBrickImage = images.tiBrickImage;
  platform.Random().Seed(std::uint32_t(platform.Millisecs()));
  CreateButtons(field, images.tiButtonImage, images.tiButtonSelectedImage, images.tiNumberImages);
  LoadLevel(field, iLevel);
}

bool TGame::Finished() {
  return platform_.KeyHit(rules::kQuitKey) != 0 || platform_.AppTerminate();
}

void TGame::Run() {
  while (!Finished()) Frame();
}

void TGame::Frame() {
  ttFrameTimer.Wait();
  platform_.Cls();
  ReadAssistsKey();
  // Read in every state, so that neither waits for play.
  const bool pausePressed = platform_.KeyHit(rules::kPauseKey) != 0;
  const std::optional<std::int32_t> minimised = platform_.Minimised();
  switch (iGameState) {
    case TGameState::kStartScreen:
      StartScreen();
      break;
    case TGameState::kPlaying:
      ReadPause(pausePressed, minimised);
      if (clock_.Paused())
        DrawPaused();
      else
        Play();
      break;
    case TGameState::kNextLevel:
      NextLevel();
      break;
    case TGameState::kLost:
      Lost();
      break;
  }
  sounds_.EndFrame(*this);
  platform_.SetTouchLayout(TouchLayoutNow());
  platform_.Flip(TFlipSync::kNow);
}

TTouchLayout TGame::TouchLayoutNow() {
  if (iGameState != TGameState::kPlaying) return {rules::kStartKey, {}};
  return {TTouchLayout::kPointer, ButtonTouchKeys(field)};
}

void TGame::DrawBricks() {
  for (auto brick : field.tlBrickList.ObjectEnumerator()) brick->Draw();
}

void TGame::DestroyAllBricks() {
  for (auto brick : field.tlBrickList.ObjectEnumerator()) brick->Destroy();
  assists_.Forget();
}

void TGame::ReadAssistsKey() {
  if (!platform_.KeyHit(rules::kAssistsKey)) return;
  assists_.on = !assists_.on;
  if (onAssistsChanged) onAssistsChanged(assists_.on);
}

void TGame::ReadPause(bool pausePressed, std::optional<std::int32_t> minimised) {
  if (pausePressed && clock_.Paused()) {
    clock_.Resume();
    awaitRelease_ = true;
  } else if (pausePressed) {
    clock_.Pause();
  }
  // A minimised window stays paused when restored, until P.
  if (minimised) clock_.Pause(*minimised);
}

void TGame::StartScreen() {
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  DrawButtons(field);
  DrawBricks();
  assists_.DrawMarks(field);
  platform_.DrawText("ENTER Druecken zum starten", float(w / 2), float(h / 2));
  if (platform_.KeyHit(rules::kStartKey)) {
    iLevelStartTime = clock_.Now();
    iGameState = TGameState::kPlaying;
  }
}

bool TGame::CountdownOver() {
  return Elapsed(iLevelStartTime, clock_.Now()) > iLevelTimeLimit;
}

std::int32_t TGame::SecondsLeft() {
  // The time left is the span from the time played to the limit.
  const std::int32_t played = Elapsed(iLevelStartTime, clock_.Now());
  return Elapsed(played, iLevelTimeLimit) / 1000;
}

void TGame::Play() {
  const std::int32_t secondsLeft = SecondsLeft();
  assists_.Step();
  const TMousePosition mouse = platform_.MousePosition();
  CheckNumberKeys(field);
  DrawButtons(field);
  bool down = platform_.MouseDown();
  if (awaitRelease_) {
    awaitRelease_ = down;
    down = false;
  }
  sounds_.BeforeCircles(field, mouse.x, mouse.y, down);
  const std::size_t bricksBefore = field.tlBrickList.Count();
  CircleStep(field, mouse.x, mouse.y, down);
  assists_.Fired(field, bricksBefore);
  sounds_.AfterCircles(field);
  sounds_.Countdown(secondsLeft);
  const TBrickPassResult pass = BrickPass(
      field, [this] { return CountdownOver(); }, TPassEvents{sounds_, assists_});
  assists_.Draw(field);
  if (pass.enemyPastBottom) iGameState = TGameState::kLost;
  LevelCleared(pass.enemies);
  DrawPlayTexts(secondsLeft);
}

// The playing frame as it stood, without a step of play; the mouse does nothing.
void TGame::DrawPaused() {
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  DrawButtons(field);
  DrawCircles(field);
  DrawBricks();
  assists_.Draw(field);
  DrawPlayTexts(SecondsLeft());
  platform_.DrawText(kPauseText, float(w / 2), float(h / 2));
}

void TGame::DrawPlayTexts(std::int32_t secondsLeft) {
  platform_.DrawText("Restzeit: " + std::to_string(secondsLeft), 100, 70);
  platform_.DrawText("Farbenergie:", 20, 150);
  DrawEnergyBar();
}

void TGame::LevelCleared(int enemies) {
  if (enemies == 0 && iLevelCleared != 1) {
    iLevelClearedTime = clock_.Now();
    iLevelCleared = 1;
  }
  if (iLevelCleared != 1) return;
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  const std::int32_t shown = Elapsed(iLevelClearedTime, clock_.Now());
  if (shown < iLevelClearedDelay) {
    platform_.DrawText("Level geschafft", float(w / 2), float(h / 2));
  } else if (Elapsed(iLevelClearedTime, clock_.Now()) > iLevelClearedDelay) {
    DestroyAllBricks();
    ++iLevel;
    iLevelCleared = 0;
    iGameState = TGameState::kNextLevel;
  }
}

void TGame::DrawEnergyBar() {
  if (!images_.tiEnergyImage) return;
  const int n = field.iColorEnergy / 10;
  for (int j = 0; j < n; ++j) platform_.DrawImage(*images_.tiEnergyImage, 50, float(300 - 10 * j));
}

void TGame::NewGame() {
  iLevel = 1;
  LoadLevel(field, 1);
  field.iColorEnergy = rules::kMaxColorEnergy;
  iGameState = TGameState::kStartScreen;
}

void TGame::NextLevel() {
  if (iLevel <= rules::kLastLevel) {
    LoadLevel(field, iLevel);
    field.iColorEnergy = rules::kMaxColorEnergy;
    iGameState = TGameState::kStartScreen;
    return;
  }
  // Past the last level shipped: the won screen, for 13 and beyond.
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  platform_.DrawText("Spiel gewonnen. GLÜCKWUNSCH", float(w / 2), float(h / 2));
  platform_.DrawText("Enter druecken um von vorne zu beginnen", float(w / 2), float(h / 2 + 100));
  if (platform_.KeyHit(rules::kStartKey)) NewGame();
}

void TGame::Lost() {
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  DestroyAllBricks();
  platform_.DrawText("Spiel verloren", float(w / 2), float(h / 2));
  platform_.DrawText("Enter druecken um neu zu starten", float(w / 2), float(h / 2 + 100));
  if (platform_.KeyHit(rules::kStartKey)) {
    iLevel = 1;
    iGameState = TGameState::kNextLevel;
  }
}
