#include "game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "brick.h"
#include "brick_pass.h"
#include "button.h"
#include "circle.h"
#include "clock.h"
#include "help.h"
#include "level_file.h"
#include "player_data.h"
#include "start_screen.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kPauseText = N_("Pause – P drücken zum Weiterspielen");
constexpr std::int32_t kSecondsToPlay = rules::kLevelTimeLimit / 1000;
// A hint's line below a line of the screen's own.
constexpr int kHintBelow = 24;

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
    : field(platform),
      platform_(platform),
      images_(images),
      ttFrameTimer(platform, TPlatform::kFrameRate) {
  field.tiBrickImage = images.tiBrickImage;
  platform.Random().Seed(std::uint32_t(platform.Millisecs()));
  CreateButtons(field, images.tiButtonImage, images.tiButtonSelectedImage, images.tiNumberImages);
  LoadCurrentLevel();
}

TGame::TGame(TPlatform& platform, const TImageSet& images, const TPlayerSetup& player)
    : TGame(platform, images) {
  choices_ = true;
  sets_ = FindLevelSets(player.folder);
  player_folder_ = player.folder;
  make_own_levels_hint_ = player.make_own_levels_hint;
  make_own_levels_hint_by_touch_ = player.make_own_levels_hint_by_touch;
  if (!player.folder.empty()) progress_path_ = player.folder + "/" + kProgressFileName;
  writer_ = std::make_unique<TFileWriter>(player.write_in_background);
  ReadProgress();
  ResumeWhereThePlayerWas();
  // A link opened now goes before where the player was.
  if (!player.linked_level.empty()) OpenLinkedLevel(player.linked_level);
  if (player.link_error != TLevelCodeError::kNone)
    Notice(Tr("Level-Link abgelehnt: ") + LevelCodeProblem(player.link_error), "",
           "chromavolley: the level link: " + LevelCodeErrorText(player.link_error));
}

bool TGame::Finished() {
  // Escape, like any key, closes the help first.
  if (help_) return platform_.AppTerminate();
  return platform_.KeyHit(rules::kQuitKey) != 0 || platform_.AppTerminate();
}

void TGame::Run() {
  while (!Finished()) CatchUpFrame();
  KeepWhereThePlayerIs();
  if (writer_) writer_->Finish();
  TellFailedWrites();
}

void TGame::Frame() {
  ttFrameTimer.Wait();
  Step();
}

void TGame::CatchUpFrame() {
  const std::int64_t due = std::clamp<std::int64_t>(ttFrameTimer.Wait(), 1, kMaxStepsPerFrame);
  platform_.SetDrawing(false);
  for (std::int64_t step = 1; step < due; ++step) Step();
  platform_.SetDrawing(true);
  Step();
}

void TGame::Step() {
  if (!help_ && platform_.KeyHit(rules::kHelpKey)) OpenHelp();
  if (help_) return HelpStep();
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
  platform_.FlushKeys();
  in.LeftPresses();
  in.RightPresses();
  help_paused_ = iGameState == TGameState::kPlaying && !clock_.Paused();
  if (help_paused_) clock_.Pause();
}

// Any key, click or tap closes the help and does nothing else.
void TGame::HelpStep() {
  TInput& in = platform_.Input();
  platform_.PumpEvents();
  bool any = in.GetChar() != 0 || in.LeftPresses() > 0 || in.RightPresses() > 0;
  for (int code = 0; code < keys::kCount && !any; ++code) any = in.KeyHit(code) != 0;
  if (any) {
    help_ = false;
    platform_.FlushKeys();
    if (help_paused_) clock_.Resume();
    awaitRelease_ = true;
  } else if (!help_drawn_ && platform_.Drawing()) {
    DrawHelp(platform_);
    help_drawn_ = true;
  }
  platform_.SetTouchLayout(TouchLayoutNow());
  platform_.Flip(TFlipSync::kNow);
}

const TTouchLayout& TGame::TouchLayoutNow() {
  if (help_ || iGameState != TGameState::kPlaying) {
    touchLayout_.tap_key = rules::kStartKey;
    touchLayout_.keys.clear();
    if (!help_ && iGameState == TGameState::kStartScreen) AddLinkedOfferTouch(touchLayout_.keys);
  } else {
    touchLayout_.tap_key = TTouchLayout::kPointer;
    ButtonTouchKeys(field, touchLayout_.keys);
  }
  return touchLayout_;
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

void TGame::ReadLanguageKey() {
  if (!platform_.KeyHit(rules::kLanguageKey)) return;
  SetLanguage(Language() == TLanguage::kGerman ? TLanguage::kEnglish : TLanguage::kGerman);
  if (onLanguageChanged) onLanguageChanged(Language());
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
  TellFailedWrites();
  // Before anything is drawn, so that the frame is in one language.
  if (choices_) ReadLanguageKey();
  DrawStartScreen(field, [this] {
    DrawBricks();
    assists_.DrawMarks(field);
  });
  if (choices_) {
    StartScreenChoices();
    platform_.DrawText(Tr(platform_.TouchFirst() ? kTouchStartHint : kHelpHint),
                       float(platform_.GraphicsWidth() / 2),
                       float(platform_.GraphicsHeight() / 2 + kHintBelow));
  }
  if (platform_.KeyHit(rules::kStartKey)) {
    notices_.Clear();
    // The start screen's last frame, not play's first, pays for the write.
    KeepWhereThePlayerIs();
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
  TPlayEvents events{sounds_, assists_};
  CircleStep(field, mouse.x, mouse.y, down, events);
  sounds_.Countdown(secondsLeft);
  const TBrickPassResult pass = BrickPass(
      field, [this] { return CountdownOver(); }, events);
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
  platform_.DrawText(Tr(kPauseText), float(w / 2), float(h / 2));
}

void TGame::DrawPlayTexts(std::int32_t secondsLeft) {
  platform_.DrawText(Tr("Restzeit: ") + std::to_string(secondsLeft), 100, 70);
  platform_.DrawText(Tr("Farbenergie:"), 20, 150);
  DrawEnergyBar();
}

void TGame::LevelCleared(int enemies) {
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
    if (choices_) {
      const TLevelSet& set = CurrentSet();
      progress_changed_ |= RecordClear(progress_[set.key], set.Number(iLevel),
                                       kSecondsToPlay - cleared_seconds_left_,
                                       set.Number(std::min(iLevel + 1, set.Size())));
    }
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
  LoadCurrentLevel();
  field.iColorEnergy = rules::kMaxColorEnergy;
  iGameState = TGameState::kStartScreen;
}

void TGame::NextLevel() {
  // The change of state, not a playing frame, pays for the write.
  KeepWhereThePlayerIs();
  if (choices_) notices_.Draw(platform_, NoticesY());
  if (!WonAllLevels()) {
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
  DrawTouchHint(N_("Tippen zum Neubeginn"));
  if (platform_.KeyHit(rules::kStartKey)) NewGame();
}

void TGame::Lost() {
  const int w = platform_.GraphicsWidth(), h = platform_.GraphicsHeight();
  DestroyAllBricks();
  platform_.DrawText(Tr("Spiel verloren"), float(w / 2), float(h / 2));
  platform_.DrawText(Tr("Enter druecken um neu zu starten"), float(w / 2), float(h / 2 + 100));
  DrawTouchHint(N_("Tippen zum Neustart"));
  if (choices_) notices_.Draw(platform_, NoticesY());
  if (platform_.KeyHit(rules::kStartKey)) {
    iLevel = 1;
    iGameState = TGameState::kNextLevel;
  }
}

std::unique_ptr<TGame> MakeGameWithBricks(TPlatform& platform, const TImageSet& images,
                                          const std::vector<TLevelRecord>& bricks) {
  auto game = std::make_unique<TGame>(platform, images);
  game->DestroyAllBricks();
  AddBricksToField(game->field, bricks);
  return game;
}

void TGame::LoadCurrentLevel() {
  field.platform.FlushKeys();
  if (iLevel >= 1 && iLevel <= CurrentSet().Size())
    LoadLevelFile(field, CurrentSet().files[std::size_t(iLevel - 1)]);
}

void TGame::StartScreenChoices() {
  // Every press counts, also several within one frame.
  const std::int32_t reached = ReachedPlace();
  const int back = platform_.KeyHit(rules::kPreviousLevelKey);
  const int on = platform_.KeyHit(rules::kNextLevelKey);
  const std::int32_t place = std::clamp<std::int32_t>(iLevel - back + on, 1, reached);
  if ((back || on) && place != iLevel) ChooseLevel(place);
  for (int n = platform_.KeyHit(rules::kNextSetKey); n > 0; --n) NextSet();
  LevelCodeKeys();
  DrawTopLine();
}

void TGame::ChooseLevel(std::int32_t place) {
  DestroyAllBricks();
  iLevel = place;
  field.iColorEnergy = rules::kMaxColorEnergy;
  LoadCurrentLevel();
}

void TGame::NextSet() {
  // The own set has a place in the cycle even when empty: there Tab says how
  // to make some and the set stays.
  const bool own_missing = sets_.back().name != kOwnSetName;
  if (own_missing && !own_hint_ && set_ + 1 == sets_.size()) {
    own_hint_ = true;
    return;
  }
  own_hint_ = false;
  const std::size_t next = (set_ + 1) % sets_.size();
  if (next == set_) return;
  set_ = next;
  ChooseLevel(1);
}

void TGame::DrawTopLine() {
  const TLevelSet& set = CurrentSet();
  const TSetProgress& progress = progress_[set.key];
  const std::int32_t number = set.Number(iLevel);
  // Latin-1 only, as the browser's glyph atlas holds no arrows. An own
  // level goes by its file's number, which the editor knows it by.
  std::string line = Tr(set.name) + " \u00b7 Level " + std::to_string(number);
  if (set.key == kOwnSetKey)
    line += " (" + std::to_string(iLevel) + Tr(" von ") + std::to_string(set.Size()) + ")";
  else
    line += Tr(" von ") + std::to_string(set.Size());
  if (const auto best = progress.best.find(number); best != progress.best.end())
    line += std::string(" \u00b7 ") + Tr("Bestzeit") + " " + std::to_string(best->second) + " s";
  if (ReachedPlace() > 1) line += " \u00b7 <-/-> Level";
  const bool own_next = !own_hint_ && set_ + 1 == sets_.size() && sets_.back().name != kOwnSetName;
  line += " \u00b7 Tab " +
          Tr(own_next ? std::string(kOwnSetName) : sets_[(set_ + 1) % sets_.size()].name);
  platform_.DrawText(line, 10, 8);
  if (own_hint_) platform_.DrawText(Tr(OwnLevelsHint()), 10, 28);
  DrawLinkedOffer();
  notices_.Draw(platform_, NoticesY());
}

const char* TGame::OwnLevelsHint() {
  return make_own_levels_hint_by_touch_ && platform_.TouchFirst() ? make_own_levels_hint_by_touch_
                                                                  : make_own_levels_hint_;
}

// Below the second line of the won and lost screens, where the player plays by touch.
void TGame::DrawTouchHint(const char* text) {
  if (!choices_ || !platform_.TouchFirst()) return;
  platform_.DrawText(Tr(text), float(platform_.GraphicsWidth() / 2),
                     float(platform_.GraphicsHeight() / 2 + 100 + kHintBelow));
}

float TGame::NoticesY() const {
  return own_hint_ || LinkedOfferShown() ? 48 : 28;
}

void TGame::ReadProgress() {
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
    Notice(Tr("Fortschritt einer neueren Version: er bleibt unverändert, diesmal wird nichts "
              "gespeichert."),
           progress_path_,
           "chromavolley: " + progress_path_ + ": " + problem + "; left as it is, keeping nothing");
    progress_ = {};
    progress_path_.clear();
  } else if (file == TProgressFile::kDamaged) {
    SetAsideDamagedProgress();
  } else if (!problem.empty()) {
    std::fprintf(stderr, "chromavolley: %s: %s; the rest is ignored or clamped\n",
                 progress_path_.c_str(), problem.c_str());
  }
}

// What could be read is played on with; the file itself is kept for the player.
void TGame::SetAsideDamagedProgress() {
  int error = 0;
  const std::string aside = MoveAside(progress_path_, &error);
  if (!aside.empty()) {
    Notice(Tr("Fortschritt war unlesbar und liegt nun in"), aside,
           "chromavolley: " + progress_path_ + " is damaged; kept as " + aside);
    return;
  }
  Notice(Tr("Fortschritt ist unlesbar und kann nicht beiseitegelegt werden (") +
             WriteErrorText(error) + Tr("); er bleibt, diesmal wird nichts gespeichert:"),
         progress_path_,
         "chromavolley: " + progress_path_ + " is damaged and cannot be moved aside: " +
             std::strerror(error) + "; keeping nothing");
  progress_path_.clear();
}

std::int32_t TGame::ReachedPlace() const {
  const TLevelSet& set = CurrentSet();
  const auto it = progress_.sets.find(set.key);
  const std::int32_t reached = it == progress_.sets.end() ? 1 : it->second.reached;
  return std::clamp<std::int32_t>(set.PlaceOf(reached + 1) - 1, 1, std::max(set.Size(), 1));
}

void TGame::ResumeWhereThePlayerWas() {
  for (std::size_t n = 0; n < sets_.size(); ++n) {
    if (sets_[n].key != progress_.last_set) continue;
    set_ = n;
    const std::int32_t place =
        std::clamp<std::int32_t>(sets_[n].PlaceOf(progress_.last_level), 1, ReachedPlace());
    ChooseLevel(place);
    return;
  }
}

void TGame::NoteWhereThePlayerIs() {
  if (!choices_) return;
  const TLevelSet& set = CurrentSet();
  // The won screen starts the set over.
  const std::int32_t level = set.Number(WonAllLevels() ? 1 : iLevel);
  if (progress_.last_set == set.key && progress_.last_level == level) return;
  progress_.last_set = set.key;
  progress_.last_level = level;
  progress_changed_ = true;
}

void TGame::KeepWhereThePlayerIs() {
  NoteWhereThePlayerIs();
  if (progress_changed_) KeepProgress();
}

void TGame::KeepProgress() {
  progress_changed_ = false;
  if (progress_path_.empty()) return;
  writer_->Write(progress_path_, FormatProgress(KeptProgress(progress_)));
  TellFailedWrites();
}

void TGame::TellFailedWrites() {
  if (!writer_) return;
  for (const TFileWriter::TFailure& failure : writer_->TakeFailures()) {
    if (failure.path != progress_path_) continue;  // told already
    Notice(Tr("Fortschritt kann nicht gespeichert werden (") + WriteErrorText(failure.error) + "):",
           failure.path,
           "chromavolley: cannot keep progress in " + failure.path + ": " +
               std::strerror(failure.error) + "; playing on without");
    progress_path_.clear();
  }
}
