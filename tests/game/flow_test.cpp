#include <gtest/gtest.h>

#include "button.h"
#include "circle.h"
#include "clock.h"
#include "game_fixture.h"

namespace {
constexpr int kEnter = rules::kStartKey, kEscape = rules::kQuitKey;
const TLevelRecord kRedEnemy = Enemy(300, 200, 248, 48, 48);
// Clock readings to start a level at: far from the wrap of the 32-bit clock,
// and close enough before it that the wrap comes in the middle of the level.
constexpr std::int32_t kClockStarts[] = {5000, INT32_MAX - 30000, INT32_MAX - 500};

TEST(StartUpTest, ButtonsSelectionAndLevelOne) {
  TGameFixture f({{1, {kRedEnemy, Enemy(500, 100, 47, 247, 47)}}});
  TPlayfield& field = f.game->field;
  std::vector<TButton*> buttons;
  for (auto b : field.tlButtonList.ObjectEnumerator()) buttons.push_back(b.get());
  EXPECT_EQ(buttons, (std::vector<TButton*>{field.tbButton1.get(), field.tbButton2.get(),
                                            field.tbButton3.get()}));
  EXPECT_EQ(SelectedButton(field), field.tbButton1);
  EXPECT_TRUE(field.tlCircleList.IsEmpty());
  EXPECT_EQ(field.tlBrickList.Count(), 2u);
  EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
}

TEST(FlowTest, ClearALevelWithOneVolley) {
  TGameFixture f(
      {{1, {kRedEnemy}}, {2, {Enemy(100, 100, 49, 49, 249), Enemy(200, 100, 49, 49, 249)}}});
  f.Frames();
  EXPECT_TRUE(f.Shows("ENTER Druecken zum starten", 512, 384));
  EXPECT_EQ(f.h.platform.Canvas().Pixel(300, 200), (TRgb{248, 48, 48}));  // the brick, tinted

  f.h.backend.PressKey(kEnter);
  f.Frames();
  ASSERT_EQ(f.game->iGameState, TGameState::kPlaying);
  f.Frames();
  EXPECT_TRUE(f.Shows("Restzeit: 59", 100, 70));
  EXPECT_TRUE(f.Shows("Farbenergie:", 20, 150));

  // A single circle under the brick, then release.
  f.h.backend.MoveMouse(300, 10);
  f.h.backend.MouseButton(true);
  f.Frames();
  EXPECT_EQ(f.game->field.iColorEnergy, 120);
  EXPECT_EQ(f.h.platform.Canvas().Pixel(305, 15), (TRgb{248, 48, 48}));  // the aim disc
  f.h.backend.MouseButton(false);
  int frames = 0;
  while (f.game->iLevelCleared == 0 && frames++ < 400) f.Frames();
  ASSERT_EQ(f.game->iLevelCleared, 1);
  EXPECT_EQ(f.game->field.iColorEnergy, 130);  // the hit gave the circle's energy back
  EXPECT_TRUE(f.Shows("Level geschafft", 512, 384));

  // The banner stays for a second, then one empty frame, then level 2.
  const std::int32_t cleared = f.game->iLevelClearedTime;
  f.h.backend.SetClock(cleared + 999);
  f.Frames();
  EXPECT_TRUE(f.Shows("Level geschafft", 512, 384));
  EXPECT_EQ(f.game->iGameState, TGameState::kPlaying);
  f.h.backend.SetClock(cleared + 1001);
  f.Frames();
  EXPECT_EQ(f.game->iGameState, TGameState::kNextLevel);
  EXPECT_EQ(f.game->iLevel, 2);
  EXPECT_TRUE(f.game->field.tlBrickList.IsEmpty());
  f.Frames();
  EXPECT_TRUE(f.Texts().empty());
  EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
  EXPECT_EQ(f.Enemies(), 2);
  f.h.backend.PressKey(kEnter);
  f.Frames(2);
  EXPECT_EQ(f.game->field.iColorEnergy, 130);
  for (int j = 0; j < 13; ++j)  // the full bar: 13 segments up from y 300
    EXPECT_NE(f.h.platform.Canvas().Pixel(50, 300 - 10 * j), (TRgb{0, 0, 0})) << j;
  EXPECT_EQ(f.h.platform.Canvas().Pixel(50, 300 - 10 * 13), (TRgb{0, 0, 0}));
}

TEST(FlowTest, BannerShowsForItsDelayAndItsBoundaryFrameDoesNothing) {
  for (std::int32_t clock : kClockStarts)
    for (std::int32_t after : {999, 1000}) {
      SCOPED_TRACE(std::to_string(clock) + " +" + std::to_string(after));
      TGameFixture f(TGameFixture::Levels{{1, {}}});
      f.h.backend.SetClock(clock);
      f.h.backend.PressKey(kEnter);
      f.Frames(2);
      ASSERT_EQ(f.game->iLevelCleared, 1);  // an empty level is passed without play
      // Across the wrap for the last start.
      f.h.backend.SetClock(Later(f.game->iLevelClearedTime, after));
      f.Frames();
      EXPECT_EQ(f.Shows("Level geschafft", 512, 384), after < 1000);
      EXPECT_EQ(f.game->iGameState, TGameState::kPlaying);
      if (after < 1000) continue;
      f.Frames();
      EXPECT_EQ(f.game->iGameState, TGameState::kNextLevel);
    }
}

TEST(FlowTest, CountdownThenEnemiesFall) {
  struct Tick {
    int at;
    std::string shown;
    int y;
  } ticks[] = {
      {1, "Restzeit: 59", 200},     {1000, "Restzeit: 59", 200},  {1001, "Restzeit: 58", 200},
      {29999, "Restzeit: 30", 200}, {30001, "Restzeit: 29", 200}, {59000, "Restzeit: 1", 200},
      {59001, "Restzeit: 0", 200},  {60000, "Restzeit: 0", 200},  {60999, "Restzeit: 0", 203},
      {61000, "Restzeit: -1", 206}, {62000, "Restzeit: -2", 209}};
  for (std::int32_t clock : kClockStarts) {
    TGameFixture f({{1, {kRedEnemy}}});
    f.h.backend.SetClock(clock);
    f.h.backend.PressKey(kEnter);
    f.Frames();
    const std::int32_t start = f.game->iLevelStartTime;
    for (const Tick& t : ticks) {
      f.h.backend.SetClock(Later(start, t.at));
      f.Frames();
      EXPECT_TRUE(f.Shows(t.shown, 100, 70)) << clock << " +" << t.at << " " << f.Texts()[0];
      EXPECT_EQ(f.game->field.tlBrickList.ToVector()[0]->iY, t.y) << clock << " +" << t.at;
    }
  }
}

TEST(FlowTest, CountdownRunsOnAcrossTheClockWrap) {
  TGameFixture f({{1, {kRedEnemy}}});
  f.h.backend.SetClock(2147483647 - 500);
  f.h.backend.PressKey(kEnter);
  f.Frames();
  f.h.backend.Advance(1001);  // the 32-bit clock has wrapped to negative values
  f.Frames();
  EXPECT_TRUE(f.Shows("Restzeit: 58", 100, 70)) << f.Texts()[0];
  f.h.backend.Advance(60000);
  f.Frames();
  EXPECT_EQ(f.game->field.tlBrickList.ToVector()[0]->iY, 203);  // falling, on time
}

TEST(FlowTest, TheAimPointIsOneMouseReading) {
  TGameFixture f({{1, {kRedEnemy}}});
  f.h.backend.PressKey(kEnter);
  f.Frames();
  f.h.backend.MouseButton(true);
  // The pointer keeps moving while the frame runs: a motion arrives at every
  // intake of events, each on the line y = x + 200.
  int motions = 0;
  f.h.backend.OnPump([&] {
    ++motions;
    f.h.backend.MoveMouse(100 + 20 * motions, 300 + 20 * motions);
  });
  f.Frames();
  f.h.backend.OnPump(nullptr);
  ASSERT_GT(motions, 2);
  const auto circles = f.game->field.tlCircleList.ToVector();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]->iY - circles[0]->iX, 200) << circles[0]->iX << ", " << circles[0]->iY;
}

// A click on a colour button chooses it, as a tap or its key does, and the
// press lays no circle until it is let go; a press elsewhere lays one.
TEST(FlowTest, AClickOnAColourButtonChoosesItAndLaysNoCircle) {
  TGameFixture f({{1, {kRedEnemy}}});
  f.h.backend.PressKey(kEnter);
  f.Frames();
  f.h.backend.MoveMouse(512, 750);  // the green button
  f.h.backend.MouseButton(true);
  f.Frames();
  EXPECT_EQ(f.game->field.tbButton2->iIsSelected, 1);
  EXPECT_EQ(f.game->field.tbButton1->iIsSelected, 0);
  f.h.backend.MoveMouse(300, 300);  // dragged onto the field, still held
  f.Frames(3);
  EXPECT_TRUE(f.game->field.tlCircleList.ToVector().empty());
  EXPECT_EQ(f.game->field.iColorEnergy, rules::kMaxColorEnergy);
  f.h.backend.MouseButton(false);
  f.Frames();
  f.h.backend.MouseButton(true);
  f.Frames();
  EXPECT_EQ(f.game->field.tlCircleList.ToVector().size(), 1u);
  EXPECT_EQ(f.game->field.iColorEnergy, rules::kMaxColorEnergy - rules::kCircleCost);
}

TEST(FlowTest, LostWhenAnEnemyPassesTheBottomEdge) {
  for (int y : {768 - 3, 769 - 3}) {
    TGameFixture f({{1, {Enemy(300, y, 248, 48, 48), Enemy(600, y, 248, 48, 48)}}});
    f.h.backend.PressKey(kEnter);
    f.Frames();
    f.h.backend.SetClock(f.game->iLevelStartTime + 60001);
    f.Frames();
    EXPECT_EQ(f.game->iGameState, y + 3 > 768 ? TGameState::kLost : TGameState::kPlaying) << y;
  }
}

// A brick leaves once above the top edge, not on it: an enemy a level puts
// right on the edge must still be shot.
TEST(FlowTest, BricksLeaveAboveTheTopEdgeNotOnIt) {
  for (int y : {0, -1}) {
    TGameFixture f({{1, {Enemy(300, y, 248, 48, 48)}}});
    f.h.backend.PressKey(kEnter);
    f.Frames(2);
    EXPECT_EQ(f.Enemies(), y == 0 ? 1 : 0) << y;
  }
}

TEST(FlowTest, LostScreenThenEnterStartsOverAtLevelOne) {
  TGameFixture f({{1, {Enemy(300, 800, 248, 48, 48)}}, {2, {kRedEnemy}}});
  f.game->iLevel = 2;
  f.h.backend.PressKey(kEnter);
  f.Frames();
  f.h.backend.SetClock(f.game->iLevelStartTime + 61000);
  f.h.backend.PressKey(kEnter);  // during play: not read there, stays pending
  f.Frames();
  ASSERT_EQ(f.game->iGameState, TGameState::kLost);
  f.Frames();  // the lost screen sees the pending Enter at once
  EXPECT_TRUE(f.Shows("Spiel verloren", 512, 384));
  EXPECT_TRUE(f.Shows("Enter druecken um neu zu starten", 512, 484));
  EXPECT_TRUE(f.game->field.tlBrickList.IsEmpty());
  EXPECT_EQ(f.game->iGameState, TGameState::kNextLevel);
  EXPECT_EQ(f.game->iLevel, 1);
  f.Frames();
  EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
  EXPECT_EQ(f.game->field.tlBrickList.Count(), 1u);
}

TEST(FlowTest, TheLastLevelIsPlayedAndOnlyTheOneAfterItWins) {
  struct TCase {
    std::int32_t level;
    bool won;
  };
  for (const TCase c : {TCase{rules::kLastLevel, false}, TCase{rules::kLastLevel + 1, true}}) {
    SCOPED_TRACE(c.level);
    TGameFixture f(
        {{1, {kRedEnemy}}, {rules::kLastLevel, {kRedEnemy, Enemy(500, 100, 47, 247, 47)}}});
    for (auto brick : f.game->field.tlBrickList.ObjectEnumerator()) brick->Destroy();
    f.game->iLevel = c.level;
    f.game->iGameState = TGameState::kNextLevel;
    f.Frames(3);  // the won screen stays until Enter
    EXPECT_EQ(f.Shows("Spiel gewonnen. GLÜCKWUNSCH", 512, 384), c.won);
    EXPECT_EQ(f.Shows("Enter druecken um von vorne zu beginnen", 512, 484), c.won);
    EXPECT_EQ(f.game->iGameState, c.won ? TGameState::kNextLevel : TGameState::kStartScreen);
    EXPECT_EQ(f.Shows("ENTER Druecken zum starten", 512, 384), !c.won);
    EXPECT_EQ(f.game->field.tlBrickList.Count(), c.won ? 0u : 2u);
  }
}

TEST(FlowTest, EnterOnTheWonScreenStartsOverAtLevelOneKeepingTheColour) {
  TGameFixture f({{1, {kRedEnemy}}});
  f.game->field.tbButton3->SelectThis();
  f.game->iLevel = rules::kLastLevel + 1;
  f.game->iGameState = TGameState::kNextLevel;
  f.Frames();
  f.h.backend.PressKey(kEnter);
  f.Frames();
  EXPECT_EQ(f.game->iLevel, 1);
  EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
  EXPECT_EQ(f.game->field.tlBrickList.Count(), 2u);  // level 1 loaded anew, old bricks kept
  EXPECT_EQ(SelectedButton(f.game->field), f.game->field.tbButton3);
}

TEST(FlowTest, EscapeAndCloseEndTheLoopInEveryState) {
  for (TGameState state : {TGameState::kStartScreen, TGameState::kPlaying, TGameState::kNextLevel,
                           TGameState::kLost}) {
    for (bool via_close : {false, true}) {
      TGameFixture f({{1, {kRedEnemy}}});
      f.game->iGameState = state;
      f.game->iLevel = 14;
      via_close ? f.h.backend.RequestClose() : f.h.backend.PressKey(kEscape);
      EXPECT_FALSE(f.Frames()) << GameStateName(state) << via_close;
    }
  }
}

TEST(FlowTest, LosingFocusWhileHoldingFiresTheVolley) {
  TGameFixture f({{1, {kRedEnemy}}});
  f.h.backend.PressKey(kEnter);
  f.Frames();
  f.h.backend.MoveMouse(100, 50);
  f.h.backend.MouseButton(true);
  f.Frames();
  ASSERT_EQ(f.game->field.tlCircleList.Count(), 1u);
  f.h.backend.FocusChange();  // another application became active
  f.Frames();
  EXPECT_TRUE(f.game->field.tlCircleList.IsEmpty());
  EXPECT_EQ(f.game->field.tlBrickList.Count(), 2u);
}

TEST(FlowTest, CirclesHeldAcrossALevelChangeFireAtTheFirstRelease) {
  TGameFixture f({{1, {}}, {2, {kRedEnemy}}});
  f.h.backend.PressKey(kEnter);
  f.Frames();
  f.h.backend.MoveMouse(300, 100);
  f.h.backend.MouseButton(true);
  f.Frames();  // empty level: cleared, one circle placed
  f.h.backend.Advance(1100);
  f.Frames(2);  // banner over, level 2 loaded
  ASSERT_EQ(f.game->iGameState, TGameState::kStartScreen);
  EXPECT_EQ(f.game->field.tlCircleList.Count(), 1u);
  // A digit hit on the start screen counts in the first playing frame,
  // which also fires the held circle at the release, in that colour.
  f.h.backend.MouseButton(false);
  f.h.backend.PressKey('3');
  f.h.backend.PressKey(kEnter);
  f.Frames(2);
  EXPECT_TRUE(f.game->field.tlCircleList.IsEmpty());
  auto bricks = f.game->field.tlBrickList.ToVector();
  ASSERT_EQ(bricks.size(), 2u);
  EXPECT_EQ(bricks[1]->iChecksum, 347);
}
}  // namespace
