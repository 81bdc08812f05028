#include <gtest/gtest.h>

#include "button.h"
#include "game_fixture.h"

namespace {
constexpr int kEnter = rules::kStartKey;

bool Inside(const TTouchKey& box, int x, int y) {
  return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

// A layout reaches the back-end once per change of screen: taps are Enter on the start
// and lost screens, and during play the buttons' drawn boxes are their digit keys.
TEST(TouchLayoutTest, FollowsTheScreenAndReachesTheBackEndOnlyOnChange) {
  TGameFixture f({{1, {Enemy(300, 800, 248, 48, 48)}}});  // already past the bottom
  const auto& sent = f.h.backend.TouchLayouts();
  f.Frames(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back(), (TTouchLayout{kEnter, {}}));

  f.h.backend.PressKey(kEnter);
  f.Frames();
  ASSERT_EQ(f.game->iGameState, TGameState::kPlaying);
  ASSERT_EQ(sent.size(), 2u);
  const TTouchLayout& play = sent.back();
  EXPECT_EQ(play.tap_key, TTouchLayout::kPointer);
  const auto buttons = f.game->field.Buttons();
  ASSERT_EQ(play.keys.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const TTouchKey& box = play.keys[i];
    EXPECT_EQ(box.key, keys::kDigit0 + 1 + i);
    EXPECT_EQ(box.w, buttons[i]->tiMainImage->width);
    EXPECT_TRUE(Inside(box, buttons[i]->iX, buttons[i]->iY)) << i;
    EXPECT_FALSE(Inside(box, buttons[i]->iX, buttons[i]->iY - box.h)) << i;
    EXPECT_LE(box.y + box.h, 768);
  }

  f.Frames();  // the enemy below the edge loses the game at once
  ASSERT_EQ(f.game->iGameState, TGameState::kLost);
  EXPECT_EQ(sent.back(), (TTouchLayout{kEnter, {}}));
}
}  // namespace
