// Which sound effects play asks for, in order, over whole pieces of play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"

namespace {

// The key the scenarios press to start a level and to leave the lost screen.
constexpr int kEnter = rules::kStartKey;
// Enemy colours: kRed bricks are hit with no colour key pressed, while scenarios that press '2'
// first hit kGreen bricks or thud on kRed ones.
constexpr TRgb kRed{248, 48, 48}, kGreen{47, 247, 47};

// Lets scenarios pass a TRgb. The qualified ::Enemy calls the global record maker that takes three
// channels, not this overload.
TLevelRecord Enemy(int x, int y, TRgb c) {
  return ::Enemy(x, y, c.r, c.g, c.b);
}

using TPoints = std::vector<std::pair<int, int>>;

// Two frames give the game time to read the press and begin the level, so the first effect heard
// is kLevelStart.
void Enter(TGameFixture& f) {
  f.h.backend.PressKey(kEnter);
  f.Frames(2);
}

// Holds the button over the points, a frame at each, and lets go.
void Volley(TGameFixture& f, const TPoints& points) {
  // Moving before pressing puts the press on the first point, not where the pointer was left by an
  // earlier scenario.
  f.h.backend.MoveMouse(points[0].first, points[0].second);
  f.h.backend.MouseButton(true);
  // One frame per point, so each point can become its own aim; the expected lists hold one kAim
  // per point whenever energy allows.
  for (const auto& [x, y] : points) {
    f.h.backend.MoveMouse(x, y);
    f.Frames();
  }
  // The extra frame after letting go is the one that reads the release and plays the fire whoosh.
  f.h.backend.MouseButton(false);
  f.Frames();
}

// Stops at whichever comes first, done or limit frames. Reaching the limit fails nothing here; a
// wrong effect list shows it.
void FramesUntil(TGameFixture& f, const std::function<bool()>& done, int limit = 1500) {
  for (int i = 0; i < limit && !done(); ++i) f.Frames();
}

// Indexes kEffectNames by enum value and ends each name with a blank, so a failed EXPECT_EQ prints
// two readable sequences.
std::string Names(const std::vector<TEffect>& effects) {
  std::string s;
  for (TEffect e : effects) s += std::string(kEffectNames[std::size_t(e)]) + " ";
  return s;
}

struct TScenario {
  const char* name;
  TGameFixture::Levels levels;
  std::function<void(TGameFixture&)> play;
  std::vector<TEffect> expected;
};

// Each scenario runs on a fresh fixture, so no effect carries over from the one before.
const TScenario kScenarios[] = {
    {"a red volley's hits, each within half a second of the last, climb the scale",
     {{1, {Enemy(300, 200, kRed), Enemy(400, 150, kRed), Enemy(500, 100, kRed)}}},
     [](TGameFixture& f) {
       Enter(f);
       Volley(f, {{300, 10}, {400, 10}, {500, 10}});
       FramesUntil(f, [&] { return f.game->iLevelCleared == 1; });
     },
     {TEffect::kLevelStart, TEffect::kAim, TEffect::kAim, TEffect::kAim, TEffect::kFireFew,
      Chime(0), Chime(1), Chime(2), TEffect::kCleared}},
    {"green chimes start higher; a hit after more than half a second starts again",
     {{1, {Enemy(300, 300, kGreen), Enemy(400, 100, kGreen), Enemy(900, 100, kRed)}}},
     [](TGameFixture& f) {
       // Selects the green button on the start screen, before the level begins.
       f.h.backend.PressKey('2');
       Enter(f);
       Volley(f, {{300, 10}, {400, 10}});
       FramesUntil(f, [&] { return f.Enemies() == 1; });
     },
     {TEffect::kLevelStart, TEffect::kAim, TEffect::kAim, TEffect::kFireFew, Chime(2), Chime(2)}},
    {"thirteen bricks fire the fullest whoosh; hits in one frame ring once, at the top step",
     {{1,
       {Enemy(100, 300, kRed), Enemy(200, 300, kRed), Enemy(300, 300, kRed),
        Enemy(900, 100, kRed)}}},
     [](TGameFixture& f) {
       TPoints points;
       // Thirteen points in three columns at x 100, 200 and 300, rows 50 apart; for example, i =
       // 12 gives (100, 210).
       for (int i = 0; i < 13; ++i) points.push_back({100 + 100 * (i % 3), 10 + 50 * (i / 3)});
       Enter(f);
       Volley(f, points);
       FramesUntil(f, [&] { return f.Enemies() == 1; });
     },
     {TEffect::kLevelStart, TEffect::kAim, TEffect::kAim, TEffect::kAim, TEffect::kAim,
      TEffect::kAim, TEffect::kAim, TEffect::kAim, TEffect::kAim, TEffect::kAim, TEffect::kAim,
      TEffect::kAim, TEffect::kAim, TEffect::kAim, TEffect::kFireMany, Chime(2)}},
    {"a brick meeting the wrong colour thuds",
     {{1, {Enemy(300, 200, kRed)}}},
     [](TGameFixture& f) {
       f.h.backend.PressKey('2');
       Enter(f);
       Volley(f, {{300, 10}});
       FramesUntil(f, [&] { return f.game->field.tlBrickList.Count() == 1; });
       f.Frames(60);
     },
     {TEffect::kLevelStart, TEffect::kAim, TEffect::kFireFew, TEffect::kThud}},
    {"a drag out of energy buzzes once, and only where a circle would go",
     {{1, {Enemy(900, 100, kRed)}}},
     [](TGameFixture& f) {
       Enter(f);
       // Leaves energy for one circle only, so the first point spends it and later points can only
       // buzz.
       f.game->field.iColorEnergy = rules::kCircleCost;
       // The last circle; then too close for one; then a free spot, twice.
       Volley(f, {{300, 300}, {300, 300}, {330, 300}, {400, 300}, {500, 300}, {600, 300}});
       Volley(f, {{700, 300}, {800, 300}});
     },
     {TEffect::kLevelStart, TEffect::kAim, TEffect::kBuzz, TEffect::kFireFew, TEffect::kBuzz}},
    {"the last ten seconds tick, the falling enemies sound the alarm, then the game is lost",
     {{1, {Enemy(300, 700, kRed)}}},
     [](TGameFixture& f) {
       Enter(f);
       // Jumps the clock to 48500 ms after the level's start, so the last seconds' ticks fall
       // within the frames FramesUntil runs.
       f.h.backend.SetClock(f.game->iLevelStartTime + 48500);
       FramesUntil(f, [&] { return f.game->iGameState == TGameState::kLost; });
       f.h.backend.PressKey(kEnter);
       f.Frames(3);
     },
     {TEffect::kLevelStart, TEffect::kCountdown, TEffect::kCountdown, TEffect::kCountdown,
      TEffect::kCountdown, TEffect::kCountdown, TEffect::kCountdown, TEffect::kCountdown,
      TEffect::kCountdown, TEffect::kCountdown, TEffect::kCountdown, TEffect::kAlarm,
      TEffect::kLost}},
    {"the last level cleared: the jingle, then the fanfare",
     {{1, {}}},
     [](TGameFixture& f) {
       // Starting at the last level makes clearing it a win; the empty level clears with no
       // volley.
       f.game->iLevel = rules::kLastLevel;
       Enter(f);
       // The win text is looked for at the screen centre, (512, 384), 1100 ms and two frames after
       // the start.
       f.h.backend.Advance(1100);
       f.Frames(2);
       ASSERT_TRUE(f.Shows("Spiel gewonnen. GLÜCKWUNSCH", 512, 384));
       f.h.backend.PressKey(kEnter);
       f.Frames(3);
     },
     {TEffect::kLevelStart, TEffect::kCleared, TEffect::kWon}},
};

TEST(SoundEventsTest, PlayAsksForItsEffectsInOrder) {
  for (const TScenario& s : kScenarios) {
    SCOPED_TRACE(s.name);
    TGameFixture f(s.levels);
    // Any effect played here would lead the list in got and fail the comparison.
    f.Frames(3);  // the start screen is silent
    s.play(f);
    std::vector<TEffect> got;
    // Only the effects are compared; their frames are checked in the next test.
    for (const auto& played : f.h.backend.Played()) got.push_back(played.effect);
    EXPECT_EQ(Names(got), Names(s.expected));
  }
}

// The whoosh belongs to the frame that reads the release, the chime to the
// frame of the hit.
TEST(SoundEventsTest, EffectsComeInTheFrameOfTheirEvent) {
  // The brick at x 900 is never hit, so the level stays open and the last effect after the hit is
  // the chime, not kCleared.
  TGameFixture f({{1, {Enemy(300, 200, kRed), Enemy(900, 100, kRed)}}});
  Enter(f);
  Volley(f, {{300, 10}});
  const auto& played = f.h.backend.Played();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().effect, TEffect::kFireFew);
  // FramesPresented() - 1 is the number of the frame just presented.
  EXPECT_EQ(played.back().frame, f.h.backend.FramesPresented() - 1);
  FramesUntil(f, [&] { return f.Enemies() == 1; });
  EXPECT_EQ(played.back().effect, Chime(0));
  EXPECT_EQ(played.back().frame, f.h.backend.FramesPresented() - 1);
}

}  // namespace
