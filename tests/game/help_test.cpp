// F1's help: over whatever screen shows, play's clock held, closed by any
// key or tap, which does nothing else.
#include "help.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "game_fixture.h"

namespace {
std::size_t Picture(TGameFixture& f) {
  const TCanvas& c = f.h.platform.Canvas();
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(c.Data()),
                                                        std::size_t(c.Width()) * c.Height() * 4));
}

bool ShowsHelp(TGameFixture& f) {
  return f.h.texts.Shows(HelpLines().front().what, 52, 74);
}

TEST(HelpTest, OverTheStartScreenAnyKeyClosesItAndActsOnNothing) {
  TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  f.Frames();
  const std::size_t start = Picture(f);
  f.h.backend.PressKey(rules::kHelpKey);
  f.Frames();
  EXPECT_TRUE(f.game->HelpShown());
  EXPECT_TRUE(ShowsHelp(f));
  EXPECT_TRUE(f.Shows("ENTER Druecken zum starten", 512, 384)) << "the screen stays under it";
  for (int key : {rules::kStartKey, rules::kQuitKey}) {
    f.h.backend.PressKey(key);
    EXPECT_TRUE(f.Frames()) << "Escape closes the help, not the game";
    EXPECT_FALSE(f.game->HelpShown());
    EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
    f.Frames();
    EXPECT_EQ(Picture(f), start) << "the screen's frame as before";
    f.h.backend.PressKey(rules::kHelpKey);
    f.Frames();
  }
  f.h.backend.MouseButton(true);
  f.Frames();
  EXPECT_FALSE(f.game->HelpShown()) << "a click or a tap closes it too";
}

TEST(HelpTest, InPlayTheCountdownWaitsAndPlayGoesOnWhereItStood) {
  TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  f.h.backend.PressKey(rules::kStartKey);
  f.Frames(3);
  // A volley fired: play counts the click, but never reads the count.
  f.h.backend.MoveMouse(300, 500);
  f.h.backend.MouseButton(true);
  f.Frames();
  f.h.backend.MouseButton(false);
  f.Frames();
  const std::int32_t played = f.game->iLevelStartTime;
  f.h.backend.PressKey(rules::kHelpKey);
  f.Frames();
  EXPECT_TRUE(f.game->HelpShown());
  EXPECT_TRUE(f.game->Paused());
  f.h.backend.Advance(30000);
  f.Frames(5);
  EXPECT_TRUE(ShowsHelp(f));
  f.h.backend.PressKey(keys::kLetterA);
  f.Frames();
  EXPECT_FALSE(f.game->HelpShown());
  EXPECT_FALSE(f.game->Paused());
  EXPECT_TRUE(f.Shows("Restzeit: 59", 100, 70)) << "the help's 30 s did not count";
  EXPECT_EQ(f.game->iLevelStartTime, played);
}

// The installed game's hints, a line below the screens' own texts: F1, or by
// touch, what a tap does.
TEST(HelpTest, TheInstalledScreensHintBelowTheirTexts) {
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "keys");
    TGameFixture f({{1, {Enemy(300, 700, 248, 48, 48)}}});
    f.h.backend.touch_first = touch;
    f.game = MakePlayersGame(f.h.platform, f.images, TPlayerSetup{});
    f.Frames();
    EXPECT_TRUE(f.Shows(touch ? kTouchStartHint : kHelpHint, 512, 408));
    f.game->iLevelTimeLimit = 0;  // the enemy falls out at once
    f.h.backend.PressKey(rules::kStartKey);
    for (int i = 0; i < 60 && f.game->iGameState != TGameState::kLost; ++i) f.Frames();
    ASSERT_EQ(f.game->iGameState, TGameState::kLost);
    f.Frames();
    EXPECT_TRUE(f.Shows("Enter druecken um neu zu starten", 512, 484));
    EXPECT_EQ(f.Shows("Tippen zum Neustart", 512, 508), touch);
  }
}
}  // namespace
