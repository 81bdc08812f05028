#include "game.h"

#include <string>

#include "brick.h"
#include "button.h"
#include "circle.h"
#include "level_file.h"

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr std::int32_t kEnergyPerHit = 10;

// 32-bit sums that wrap like the clock does, instead of overflowing.
std::int32_t Wrap(std::int64_t sum) {
  return std::int32_t(std::uint32_t(sum));
}
}  // namespace

TGame::TGame(TPlatform& platform, const TImageSet& images)
    : field(platform), platform_(platform), images_(images), ttFrameTimer(platform, 60) {
  field.tiBrickImage = images.tiBrickImage;
  platform.Random().Seed(std::uint32_t(platform.Millisecs()));
  CreateButtons(field, images.tiButtonImage, images.tiButtonSelectedImage, images.tiNumberImages);
  LoadLevel(field, iLevel);
}

bool TGame::Finished() {
  return platform_.KeyHit(kEscape) != 0 || platform_.AppTerminate();
}

void TGame::Run() {
  while (!Finished()) Frame();
}

void TGame::Frame() {
  ttFrameTimer.Wait();
  platform_.Cls();
  switch (iGameState) {
    case kStartScreen:
      StartScreen();
      break;
    case kPlaying:
      Play();
      break;
    case kNextLevel:
      NextLevel();
      break;
    case kLost:
      Lost();
      break;
  }
  sounds_.EndFrame(*this);
  platform_.Flip(0);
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
  if (platform_.KeyHit(kEnter)) {
    iLevelStartTime = platform_.Millisecs();
    iGameState = kPlaying;
  }
}

void TGame::Play() {
  const std::int32_t secondsLeft =
      Wrap(std::int64_t(iLevelStartTime) + iLevelTimeLimit - platform_.Millisecs()) / 1000;
  const int mx = platform_.MouseX(), my = platform_.MouseY();
  CheckNumberKeys(field);
  DrawButtons(field);
  const bool down = platform_.MouseDown();
  sounds_.BeforeCircles(field, mx, my, down);
  CircleStep(field, mx, my, down);
  sounds_.AfterCircles(field);
  sounds_.Countdown(secondsLeft);
  LevelCleared(BrickPass());
  platform_.DrawText("Restzeit: " + std::to_string(secondsLeft), 100, 70);
  platform_.DrawText("Farbenergie:", 20, 150);
  DrawEnergyBar();
}

// Moves, draws and collides every brick; gives the number of Enemy bricks met.
int TGame::BrickPass() {
  int enemies = 0;
  for (auto brick : field.tlBrickList.ObjectEnumerator()) {
    if (Wrap(std::int64_t(iLevelStartTime) + iLevelTimeLimit) < platform_.Millisecs()) {
      brick->Fall();
      sounds_.Fell(*brick);
    }
    brick->Move();
    brick->Draw();
    const std::size_t count = field.tlBrickList.Count();
    const bool hit = brick->Collide() == 1;
    if (hit) field.iColorEnergy += kEnergyPerHit;
    sounds_.Met(*brick, hit, !hit && field.tlBrickList.Count() < count);
    if (field.iColorEnergy > TPlayfield::kMaxColorEnergy)
      field.iColorEnergy = TPlayfield::kMaxColorEnergy;
    if (brick->iY < 0) brick->Destroy();
    if (brick->sFraction == kEnemy) {
      ++enemies;
      if (brick->iY > platform_.GraphicsHeight()) iGameState = kLost;
    }
  }
  return enemies;
}

void TGame::LevelCleared(int enemies) {
  if (enemies == 0 && iLevelCleared != 1) {
    iLevelClearedTime = platform_.Millisecs();
    iLevelCleared = 1;
  }
  if (iLevelCleared != 1) return;
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  if (Wrap(std::int64_t(iLevelClearedTime) + iLevelClearedDelay) > platform_.Millisecs()) {
    platform_.DrawText("Level geschafft", float(w / 2), float(h / 2));
  } else if (Wrap(std::int64_t(iLevelClearedTime) + iLevelClearedDelay) < platform_.Millisecs()) {
    DestroyAllBricks();
    ++iLevel;
    iLevelCleared = 0;
    iGameState = kNextLevel;
  }
}

void TGame::DrawEnergyBar() {
  if (!images_.tiEnergyImage) return;
  const int n = field.iColorEnergy / 10;
  for (int j = 0; j < n; ++j) platform_.DrawImage(*images_.tiEnergyImage, 50, float(300 - 10 * j));
}

void TGame::NextLevel() {
  if (iLevel <= kLastLevel) {
    LoadLevel(field, iLevel);
    field.iColorEnergy = TPlayfield::kMaxColorEnergy;
    iGameState = kStartScreen;
    return;
  }
  // Past the last level shipped: the won screen, for 13 and beyond.
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  platform_.DrawText("Spiel gewonnen. GLÜCKWUNSCH", float(w / 2), float(h / 2));
  platform_.DrawText("Enter druecken um von vorne zu beginnen", float(w / 2), float(h / 2 + 100));
  if (platform_.KeyHit(kEnter)) {
    iLevel = 1;
    LoadLevel(field, 1);
    field.iColorEnergy = TPlayfield::kMaxColorEnergy;
    iGameState = kStartScreen;
  }
}

void TGame::Lost() {
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  DestroyAllBricks();
  platform_.DrawText("Spiel verloren", float(w / 2), float(h / 2));
  platform_.DrawText("Enter druecken um neu zu starten", float(w / 2), float(h / 2 + 100));
  if (platform_.KeyHit(kEnter)) {
    iLevel = 1;
    iGameState = kNextLevel;
  }
}
