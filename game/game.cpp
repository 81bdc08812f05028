/*
 * Runs the game as a state machine over the start screen, play, the level change and the lost
 * screen, one Step per frame. Each Step takes the frame's input once, lets F1's help take over the
 * frame, and otherwise dispatches on iGameState. Play runs the circle step and the brick pass,
 * whose events TPlayEvents hands to both sound and the assists. The session is told of starts,
 * clears, losses and the place to keep, and supplies the level set. iLevel, iLevelCleared and the
 * energy carry from play through LevelCleared into NextLevel, which loads the next level or shows
 * the won screen.
 */
#include "game.h"

#include <algorithm>
#include <string>

#include "brick.h"
#include "brick_pass.h"
#include "button.h"
#include "circle.h"
#include "clock.h"
#include "help.h"
#include "level_file.h"
#include "start_screen.h"

namespace {
constexpr const char* kPauseText = N_("Pause – P drücken zum Weiterspielen");
constexpr std::int32_t kSecondsToPlay = rules::kLevelTimeLimit / 1000;

// The circle step and the brick pass tell sound and the assists alike.
struct TPlayEvents : TCircleEvents {
  TPlayEvents(TSoundEvents& sounds, TAssists& assists) : sounds(sounds), assists(assists) {}
  TSoundEvents& sounds;
  TAssists& assists;
  void Laid() override { sounds.Laid(); }
  void Starved() override { sounds.Starved(); }
  void Fired(const std::vector<std::shared_ptr<TBrick>>& bricks) override {
    sounds.Fired(bricks);
    assists.Fired(bricks);
  }
  void Fell(const TBrick& brick) { sounds.Fell(brick); }
  void Met(const TBrick& brick, bool hit, bool lost) {
    sounds.Met(brick, hit, lost);
    assists.Met(brick, hit, lost);
  }
};
}  // namespace

TGame::TGame(TPlatform& platform, const TImageSet& images)
    : TGame(platform, images, std::make_unique<TShippedLevelsOnly>()) {}

TGame::TGame(TPlatform& platform, const TImageSet& images, std::unique_ptr<TGameSession> session)
    : field(platform),
      platform_(platform),
      images_(images),
      ttFrameTimer(platform, TPlatform::kFrameRate),
      session_(std::move(session)) {
  field.tiBrickImage = images.tiBrickImage;
  // Seeded from the clock, so random choices differ between runs.
  platform.Random().Seed(std::uint32_t(platform.Millisecs()));
  CreateButtons(field, images.tiButtonImage, images.tiButtonSelectedImage, images.tiNumberImages);
  LoadCurrentLevel();
  session_->Begin(*this);
}

bool TGame::Finished() {
  TInput& in = platform_.TakeInput();
  // Escape, like any key, closes the help first.
  if (help_) return in.CloseRequest();
  return in.KeyHit(rules::kQuitKey) != 0 || in.CloseRequest();
}

void TGame::Run() {
  while (!Finished()) CatchUpFrame();
  session_->Quit(PlaceToKeep());
}

void TGame::Frame() {
  ttFrameTimer.Wait();
  Step();
}

void TGame::CatchUpFrame() {
  // Catches up after a slow frame: the steps due, clamped to 1..kMaxStepsPerFrame, run undrawn
  // except the last; e.g. 3 due runs two silent steps and one drawn.
  const std::int64_t due = std::clamp<std::int64_t>(ttFrameTimer.Wait(), 1, kMaxStepsPerFrame);
  platform_.SetDrawing(false);
  for (std::int64_t step = 1; step < due; ++step) Step();
  platform_.SetDrawing(true);
  Step();
}

void TGame::Step() {
  // The step's one intake of events: every read below sees the same input.
  TInput& in = platform_.TakeInput();
  if (!help_ && in.KeyHit(rules::kHelpKey)) OpenHelp();
  // Returns before Cls, so the canvas keeps the frame under the help.
  if (help_) return HelpStep(in);
  platform_.Cls();
  ReadAssistsKey(in);
  // Read in every state, so that neither waits for play.
  const bool pause_pressed = in.KeyHit(rules::kPauseKey) != 0;
  const std::optional<std::int32_t> minimised = in.TakeMinimised();
  switch (iGameState) {
    case TGameState::kStartScreen:
      StartScreen(in);
      break;
    case TGameState::kPlaying:
      ReadPause(pause_pressed, minimised);
      if (clock_.Paused())
        DrawPaused();
      else
        Play(in);
      break;
    case TGameState::kNextLevel:
      NextLevel(in);
      break;
    case TGameState::kLost:
      Lost(in);
      break;
  }
  sounds_.EndFrame(iGameState, iLevelCleared == 1, WonAllLevels());
  platform_.SetTouchLayout(TouchLayoutNow());
  platform_.Flip(TFlipSync::kNow);
}

// Over the frame the canvas still holds, which stays as it was.
void TGame::OpenHelp() {
  help_ = true;
  help_drawn_ = false;
  // Only what comes after F1 closes it: play never reads the clicks it counted.
  TInput& in = platform_.Input();
  in.FlushKeys();
  in.LeftPresses();
  in.RightPresses();
  // Remembers whether the help paused the clock, so HelpStep resumes only a pause it made and
  // never ends one that P set.
  help_paused_ = iGameState == TGameState::kPlaying && !clock_.Paused();
  if (help_paused_) clock_.Pause();
}

// Any key, click or tap closes the help and does nothing else.
void TGame::HelpStep(TInput& in) {
  if (in.TakeAnyPress()) {
    help_ = false;
    in.FlushKeys();
    if (help_paused_) clock_.Resume();
    // Keeps the closing click or tap from laying a circle: Play treats the button as up until it
    // is let go.
    await_release_ = true;
  } else if (!help_drawn_ && platform_.Drawing()) {
    DrawHelp(platform_);
    help_drawn_ = true;
  }
  platform_.SetTouchLayout(TouchLayoutNow());
  platform_.Flip(TFlipSync::kNow);
}

const TTouchLayout& TGame::TouchLayoutNow() {
  // Outside play a tap stands for the start key; in play the pointer is live and the colour
  // buttons supply the keys.
  if (help_ || iGameState != TGameState::kPlaying) {
    touch_layout_.tap_key = rules::kStartKey;
    touch_layout_.keys.clear();
    if (!help_ && iGameState == TGameState::kStartScreen)
      session_->StartScreenTouchKeys(touch_layout_.keys);
  } else {
    touch_layout_.tap_key = TTouchLayout::kPointer;
    ButtonTouchKeys(field, touch_layout_.keys);
  }
  return touch_layout_;
}

void TGame::DrawBricks() {
  for (auto brick : field.tlBrickList.ObjectEnumerator()) brick->Draw();
}

void TGame::DestroyAllBricks() {
  for (auto brick : field.tlBrickList.ObjectEnumerator()) brick->Destroy();
  // Rings and flashes refer to bricks, so they go with them.
  assists_.Forget();
}

void TGame::ReadAssistsKey(TInput& in) {
  if (!in.KeyHit(rules::kAssistsKey)) return;
  assists_.on = !assists_.on;
  if (on_assists_changed) on_assists_changed(assists_.on);
}

void TGame::ReadPause(bool pause_pressed, std::optional<std::int32_t> minimised) {
  if (pause_pressed && clock_.Paused()) {
    clock_.Resume();
    // A resume, like the help's close, waits for the button to be released before laying.
    await_release_ = true;
  } else if (pause_pressed) {
    clock_.Pause();
  }
  // A minimised window stays paused when restored, until P.
  if (minimised) clock_.Pause(*minimised);
}

void TGame::StartScreen(TInput& in) {
  session_->BeforeStartScreen(in);
  DrawStartScreen(field, [this] {
    DrawBricks();
    assists_.DrawMarks(field);
  });
  session_->StartScreen(in, *this);
  if (in.KeyHit(rules::kStartKey)) {
    // The start screen's last frame, not play's first, pays for any write.
    session_->LevelStarted(iLevel);
    iLevelStartTime = clock_.Now();
    iGameState = TGameState::kPlaying;
  }
}

bool TGame::CountdownOver() {
  // Strictly after the limit: at exactly the limit the bricks do not fall yet.
  return Elapsed(iLevelStartTime, clock_.Now()) > iLevelTimeLimit;
}

std::int32_t TGame::SecondsLeft() {
  // The time left is the span from the time played to the limit.
  const std::int32_t played = Elapsed(iLevelStartTime, clock_.Now());
  // E.g. 12,500 ms played of a 60,000 limit leaves 47,500, shown as 47; the division rounds down.
  return Elapsed(played, iLevelTimeLimit) / 1000;
}

void TGame::Play(TInput& in) {
  // Read once before the pass, so the countdown sound and the text show the same second.
  const std::int32_t seconds_left = SecondsLeft();
  // Ageing comes before this frame's pass, so flashes the pass adds are drawn at age 0.
  assists_.Step();
  CheckNumberKeys(field, in);
  bool down = in.MouseDown();
  // A press on a colour button chooses it and lays nothing until it is let go.
  if (down && !was_down_ && SelectButtonAt(field, in.MouseX(), in.MouseY())) await_release_ = true;
  // was_down_ lets only a press's first frame select, not a held drag over a button.
  was_down_ = down;
  DrawButtons(field);
  // While awaiting release the button reads as up, which fires any circles; await_release_ clears
  // on the first frame the button is really up.
  if (await_release_) {
    await_release_ = down;
    down = false;
  }
  TPlayEvents events{sounds_, assists_};
  CircleStep(field, in.MouseX(), in.MouseY(), down, events);
  sounds_.Countdown(seconds_left);
  const TBrickPassResult pass = BrickPass(
      field, [this] { return CountdownOver(); }, events);
  assists_.Draw(field);
  if (pass.enemy_past_bottom) iGameState = TGameState::kLost;
  LevelCleared(pass.enemies);
  DrawPlayTexts(seconds_left);
}

// The playing frame as it stood, without a step of play; the mouse does nothing.
void TGame::DrawPaused() {
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  DrawButtons(field);
  DrawCircles(field);
  DrawBricks();
  assists_.Draw(field);
  DrawPlayTexts(SecondsLeft());
  platform_.DrawText(Tr(kPauseText), float(w / 2), float(h / 2));
}

void TGame::DrawPlayTexts(std::int32_t seconds_left) {
  platform_.DrawText(Tr("Restzeit: ") + std::to_string(seconds_left), 100, 70);
  platform_.DrawText(Tr("Farbenergie:"), 20, 150);
  DrawEnergyBar();
}

void TGame::LevelCleared(int enemies) {
  // Only the first frame without enemies records the time; e.g. cleared at 42,300 ms played leaves
  // 17 seconds, and the session is told 60 - 17 = 43.
  if (enemies == 0 && iLevelCleared != 1) {
    iLevelClearedTime = clock_.Now();
    iLevelCleared = 1;
    // As the countdown showed it in this frame.
    const std::int32_t played = Elapsed(iLevelStartTime, iLevelClearedTime);
    cleared_seconds_left_ = Elapsed(played, iLevelTimeLimit) / 1000;
  }
  if (iLevelCleared != 1) return;
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  const std::int32_t shown = Elapsed(iLevelClearedTime, clock_.Now());
  if (shown < iLevelClearedDelay) {
    platform_.DrawText(Tr("Level geschafft"), float(w / 2), float(h / 2));
  } else if (Elapsed(iLevelClearedTime, clock_.Now()) > iLevelClearedDelay) {
    DestroyAllBricks();
    session_->LevelCleared(iLevel, kSecondsToPlay - cleared_seconds_left_);
    // iLevel moves on here; NextLevel, from the next frame, loads it or shows the won screen.
    ++iLevel;
    iLevelCleared = 0;
    iGameState = TGameState::kNextLevel;
  }
}

void TGame::DrawEnergyBar() {
  if (!images_.tiEnergyImage) return;
  // One image per full 10 energy, stacked up from y 300: 130 gives 13 with the top at y 180, 125
  // gives 12.
  const int n = field.iColorEnergy / 10;
  for (int j = 0; j < n; ++j) platform_.DrawImage(*images_.tiEnergyImage, 50, float(300 - 10 * j));
}

void TGame::NewGame() {
  iLevel = 1;
  LoadCurrentLevel();
  field.iColorEnergy = rules::kMaxColorEnergy;
  iGameState = TGameState::kStartScreen;
}

void TGame::NextLevel(TInput& in) {
  // The change of state, not a playing frame, pays for the write.
  session_->KeepPlace(PlaceToKeep());
  if (!WonAllLevels()) {
    session_->DrawOverEnd(nullptr);
    LoadCurrentLevel();
    field.iColorEnergy = rules::kMaxColorEnergy;
    iGameState = TGameState::kStartScreen;
    return;
  }
  // Past the set's last level: the won screen (for the shipped set, 13 and beyond).
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  platform_.DrawText(Tr("Spiel gewonnen. GLÜCKWUNSCH"), float(w / 2), float(h / 2));
  platform_.DrawText(Tr("Enter druecken um von vorne zu beginnen"), float(w / 2),
                     float(h / 2 + 100));
  session_->DrawOverEnd(N_("Tippen zum Neubeginn"));
  if (in.KeyHit(rules::kStartKey)) NewGame();
}

void TGame::Lost(TInput& in) {
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  DestroyAllBricks();
  platform_.DrawText(Tr("Spiel verloren"), float(w / 2), float(h / 2));
  platform_.DrawText(Tr("Enter druecken um neu zu starten"), float(w / 2), float(h / 2 + 100));
  session_->DrawOverEnd(N_("Tippen zum Neustart"));
  if (in.KeyHit(rules::kStartKey)) {
    session_->LevelLost(iLevel);
    iLevel = 1;
    // Goes back through NextLevel, which loads level 1 with full energy and shows its start
    // screen.
    iGameState = TGameState::kNextLevel;
  }
}

std::unique_ptr<TGame> MakeGameWithBricks(TPlatform& platform, const TImageSet& images,
                                          const std::vector<TLevelRecord>& bricks) {
  auto game = std::make_unique<TGame>(platform, images);
  // Removes the bricks the constructor's level load put there, so only the given records stay.
  game->DestroyAllBricks();
  AddBricksToField(game->field, bricks);
  return game;
}

void TGame::LoadCurrentLevel() {
  // Flushes pending key hits so the start screen reads only keys hit after the load.
  platform_.Input().FlushKeys();
  // Outside 1..Size nothing is loaded, since past the set's end the won screen shows instead.
  if (iLevel >= 1 && iLevel <= CurrentSet().Size())
    LoadLevelFile(field, CurrentSet().files[std::size_t(iLevel - 1)]);
}

void TGame::ChooseLevel(std::int32_t place) {
  DestroyAllBricks();
  iLevel = place;
  field.iColorEnergy = rules::kMaxColorEnergy;
  LoadCurrentLevel();
}
