#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {
constexpr int kEnter = rules::kStartKey, kPause = rules::kPauseKey;
const std::string kPauseText = "Pause – P drücken zum Weiterspielen";

// What one frame left behind: the picture, the state and every brick's place.
struct TFrameShot {
  std::size_t pixels;
  TGameState state;
  std::int32_t level;
  std::vector<std::pair<std::int32_t, std::int32_t>> bricks;
  bool operator==(const TFrameShot&) const = default;
};

TFrameShot Shot(TGameFixture& f) {
  const TCanvas& c = f.h.platform.Canvas();
  TFrameShot shot{
      std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(c.Data()),
                                                     std::size_t(c.Width()) * c.Height() * 4)),
      f.game->iGameState,
      f.game->iLevel,
      {}};
  for (auto b : f.game->field.tlBrickList.ObjectEnumerator())
    shot.bricks.emplace_back(b->iX, b->iY);
  return shot;
}

// One red enemy that starts falling early, one red volley under it: bricks
// rise and fall, the countdown runs, the hit brings the banner and level 2.
const TGameFixture::Levels kLevels = {{1, {Enemy(300, 200, 248, 48, 48)}},
                                      {2, {Enemy(600, 200, 47, 247, 47)}}};
constexpr int kFrames = 260;

// Plays kLevels for kFrames played frames, pressing P before each frame
// numbered in pauses (counting every frame run); a pause lasts until the next.
struct TRun {
  std::vector<TFrameShot> played, paused;
  std::vector<std::vector<std::string>> paused_texts;
};
TRun Play(const std::vector<int>& pauses) {
  TGameFixture f(kLevels);
  f.game->iLevelTimeLimit = 300;
  TRun run;
  for (int frame = 0; int(run.played.size()) < kFrames; ++frame) {
    if (frame == 0) f.h.backend.PressKey(kEnter);
    if (frame == 2) {
      f.h.backend.MoveMouse(300, 10);
      f.h.backend.MouseButton(true);
    }
    if (frame == 3) f.h.backend.MouseButton(false);
    for (int p : pauses)
      if (frame == p) f.h.backend.PressKey(kPause);
    EXPECT_TRUE(f.Frames());
    if (f.game->Paused()) {
      run.paused.push_back(Shot(f));
      run.paused_texts.push_back(f.Texts());
    } else {
      run.played.push_back(Shot(f));
    }
  }
  return run;
}

TEST(PauseTest, PausedFramesFreezeAndPlayResumesAsIfShiftedByThem) {
  const TRun straight = Play({});
  // Once while the volley rises and the enemy falls, once in the banner.
  const TRun paused = Play({40, 70, 130, 170});
  ASSERT_EQ(paused.paused.size(), 70u);
  EXPECT_EQ(paused.played, straight.played);
  // Both pauses came in play and covered the hit, the banner and the level change.
  EXPECT_EQ(straight.played[35].state, TGameState::kPlaying);
  EXPECT_EQ(straight.played.back().level, 2);

  // Every frame of a pause is the one it started with, the text at the centre.
  for (std::size_t i = 0; i < paused.paused.size(); ++i) {
    const std::size_t first = i < 30 ? 0 : 30;
    EXPECT_EQ(paused.paused[i], paused.paused[first]) << "paused frame " << i;
    EXPECT_EQ(paused.paused_texts[i], paused.paused_texts[first]) << "paused frame " << i;
  }
  const auto& texts = paused.paused_texts[0];
  EXPECT_NE(std::find(texts.begin(), texts.end(), kPauseText), texts.end());
}

class PauseFixture : public testing::Test {
 protected:
  PauseFixture() : f({{1, {Enemy(300, 200, 248, 48, 48)}}}) {
    f.h.backend.PressKey(kEnter);
    f.Frames(2);
  }
  void Pause() {
    f.h.backend.PressKey(kPause);
    f.Frames();
    ASSERT_TRUE(f.game->Paused());
  }
  TGameFixture f;
};

TEST_F(PauseFixture, ShowsItsTextAtTheCentreAndTheCountdownStill) {
  Pause();
  EXPECT_TRUE(f.Shows(kPauseText, 512, 384));
  EXPECT_TRUE(f.Shows("Restzeit: 59", 100, 70));
  f.h.backend.Advance(10000);
  f.Frames();
  EXPECT_TRUE(f.Shows("Restzeit: 59", 100, 70));
  f.h.backend.PressKey(kPause);
  f.Frames();
  EXPECT_FALSE(f.game->Paused());
  EXPECT_TRUE(f.Shows("Restzeit: 59", 100, 70));
  EXPECT_FALSE(f.Shows(kPauseText, 512, 384));
}

TEST_F(PauseFixture, ADragMadeDuringThePausePlacesNothingUntilTheButtonWasUp) {
  Pause();
  f.h.backend.MoveMouse(300, 100);
  f.h.backend.MouseButton(true);
  f.Frames();
  f.h.backend.MoveMouse(400, 100);
  f.Frames();
  f.h.backend.PressKey(kPause);
  f.Frames();
  // Still held after the resume, and dragged on.
  for (int x : {500, 600, 700}) {
    f.h.backend.MoveMouse(x, 100);
    f.Frames();
  }
  EXPECT_TRUE(f.game->field.tlCircleList.IsEmpty());
  EXPECT_EQ(f.game->field.iColorEnergy, rules::kMaxColorEnergy);
  EXPECT_EQ(f.game->field.tlBrickList.Count(), 1u);
  // Up once, and the next press places a circle.
  f.h.backend.MouseButton(false);
  f.Frames();
  f.h.backend.MouseButton(true);
  f.Frames();
  EXPECT_EQ(f.game->field.tlCircleList.Count(), 1u);
}

TEST_F(PauseFixture, ACircleHeldWhenPausedFiresAtTheResume) {
  f.h.backend.MoveMouse(300, 100);
  f.h.backend.MouseButton(true);
  f.Frames();
  ASSERT_EQ(f.game->field.tlCircleList.Count(), 1u);
  Pause();
  f.h.backend.PressKey(kPause);
  f.Frames();
  EXPECT_TRUE(f.game->field.tlCircleList.IsEmpty());
  EXPECT_EQ(f.game->field.tlBrickList.Count(), 2u);
}

TEST(PauseEndTest, EscapeAndTheCloseRequestStillEndTheGame) {
  const std::function<void(THeadlessBackend&)> ends[] = {
      [](THeadlessBackend& b) { b.PressKey(rules::kQuitKey); },
      [](THeadlessBackend& b) { b.RequestClose(); }};
  for (const auto& end : ends) {
    TGameFixture g({{1, {Enemy(300, 200, 248, 48, 48)}}});
    g.h.backend.PressKey(kEnter);
    g.Frames();
    g.h.backend.PressKey(kPause);
    g.Frames();
    ASSERT_TRUE(g.game->Paused());
    end(g.h.backend);
    EXPECT_TRUE(g.game->Finished());
  }
}

TEST_F(PauseFixture, MinimisingPausesFromItsMomentAndRestoringResumesNothing) {
  // Read a while later, as a hidden page's event is: the pause still starts when it came.
  f.h.backend.Minimise();
  f.h.backend.Advance(5000);
  f.Frames();
  EXPECT_TRUE(f.game->Paused());
  EXPECT_TRUE(f.Shows("Restzeit: 59", 100, 70));
  f.h.backend.FocusChange();
  f.Frames(30);
  EXPECT_TRUE(f.game->Paused());
  f.h.backend.PressKey(kPause);
  f.Frames();
  EXPECT_FALSE(f.game->Paused());
  EXPECT_TRUE(f.Shows("Restzeit: 59", 100, 70));
}

TEST(PauseOutsidePlayTest, PAndMinimisingOutsidePlayArePassedOver) {
  const std::function<void(THeadlessBackend&)> acts[] = {
      [](THeadlessBackend& b) { b.PressKey(kPause); }, [](THeadlessBackend& b) { b.Minimise(); }};
  for (const auto& act : acts) {
    TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
    act(f.h.backend);
    f.Frames();
    f.h.backend.PressKey(kEnter);
    f.Frames(3);
    EXPECT_EQ(f.game->iGameState, TGameState::kPlaying);
    EXPECT_FALSE(f.game->Paused());
  }
}
}  // namespace
