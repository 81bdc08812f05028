#include "game.h"

#include <string>

#include "brick.h"
#include "brick_pass.h"
#include "button.h"
#include "circle.h"
#include "clock.h"
#include "level_file.h"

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
  switch (iGameState) {
    case TGameState::kStartScreen:
      StartScreen();
      break;
    case TGameState::kPlaying:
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
}

void TGame::StartScreen() {
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  DrawButtons(field);
  DrawBricks();
  platform_.DrawText("ENTER Druecken zum starten", float(w / 2), float(h / 2));
  if (platform_.KeyHit(rules::kStartKey)) {
    iLevelStartTime = platform_.Millisecs();
    iGameState = TGameState::kPlaying;
  }
}

bool TGame::CountdownOver() {
  return Elapsed(iLevelStartTime, platform_.Millisecs()) > iLevelTimeLimit;
}

void TGame::Play() {
  // The time left is the span from the time played to the limit.
  const std::int32_t played = Elapsed(iLevelStartTime, platform_.Millisecs());
  const std::int32_t secondsLeft = Elapsed(played, iLevelTimeLimit) / 1000;
  const TMousePosition mouse = platform_.MousePosition();
  CheckNumberKeys(field);
  DrawButtons(field);
  const bool down = platform_.MouseDown();
  sounds_.BeforeCircles(field, mouse.x, mouse.y, down);
  CircleStep(field, mouse.x, mouse.y, down);
  sounds_.AfterCircles(field);
  sounds_.Countdown(secondsLeft);
  const TBrickPassResult pass = BrickPass(
      field, [this] { return CountdownOver(); }, sounds_);
  if (pass.enemyPastBottom) iGameState = TGameState::kLost;
  LevelCleared(pass.enemies);
  platform_.DrawText("Restzeit: " + std::to_string(secondsLeft), 100, 70);
  platform_.DrawText("Farbenergie:", 20, 150);
  DrawEnergyBar();
}

void TGame::LevelCleared(int enemies) {
  if (enemies == 0 && iLevelCleared != 1) {
    iLevelClearedTime = platform_.Millisecs();
    iLevelCleared = 1;
  }
  if (iLevelCleared != 1) return;
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  const std::int32_t shown = Elapsed(iLevelClearedTime, platform_.Millisecs());
  if (shown < iLevelClearedDelay) {
    platform_.DrawText("Level geschafft", float(w / 2), float(h / 2));
  } else if (Elapsed(iLevelClearedTime, platform_.Millisecs()) > iLevelClearedDelay) {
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
