// The game's speed does not depend on the machine's: a loop that can draw
// only every other tick or so runs the missed steps of play unseen.
#include <gtest/gtest.h>

#include <cstdint>

#include "game_fixture.h"

namespace {
// How far the volley's brick rises in 2 s of the clock when every shown
// frame costs draw_ms, run by CatchUpFrame as the game's own loop runs it.
struct TPace {
  std::int32_t rise;
  std::int64_t shown;
};
TPace RiseIn2s(std::int32_t draw_ms) {
  TGameFixture f({{1, {Enemy(900, 100, 248, 48, 48)}}});
  f.h.backend.OnPresent([&f, draw_ms](const TCanvas&) { f.h.backend.Advance(draw_ms); });
  f.h.backend.PressKey(rules::kStartKey);
  f.game->CatchUpFrame();
  f.h.backend.MoveMouse(300, 300);
  f.h.backend.MouseButton(true);
  f.game->CatchUpFrame();
  f.h.backend.MouseButton(false);
  f.game->CatchUpFrame();
  const auto brick = [&f] {
    for (auto b : f.game->field.tlBrickList.ObjectEnumerator())
      if (b->sFraction == kPlayer) return b;
    return std::shared_ptr<TBrick>();
  };
  const auto player = brick();
  EXPECT_TRUE(player);
  if (!player) return {};
  const std::int32_t y0 = player->iY, t0 = f.h.platform.Millisecs();
  const std::int64_t shown0 = f.h.backend.FramesPresented();
  while (f.h.platform.Millisecs() - t0 < 2000) f.game->CatchUpFrame();
  return {y0 - player->iY, f.h.backend.FramesPresented() - shown0};
}

TEST(FramePaceTest, BricksRiseAsFastAtFortyFramesASecondAsAtSixty) {
  const TPace full = RiseIn2s(0), loaded = RiseIn2s(25);
  EXPECT_NEAR(full.rise, 360, 18);
  EXPECT_NEAR(loaded.rise, 360, 18);
  EXPECT_LE(loaded.shown, 82) << "only the frames the machine could draw were drawn";
  EXPECT_GE(full.shown, 120);
}

TEST(FramePaceTest, AStalledMachineCatchesUpOnlySoFar) {
  const TPace stalled = RiseIn2s(500);
  EXPECT_LT(stalled.rise, 360 / 2) << "at most a few steps per picture, not the whole stall";
  EXPECT_GT(stalled.rise, 0);
}
}  // namespace
