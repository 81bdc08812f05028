// F1's help: over whatever screen shows, play's clock held, closed by any
// key or tap, which does nothing else.
#include "help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "brick.h"
#include "game_fixture.h"
#include "shown_texts.h"
#include "timer.h"

namespace {
std::size_t Picture(TGameFixture& f) {
  const TCanvas& c = f.h.platform.Canvas();
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(c.Data()),
                                                        std::size_t(c.Width()) * c.Height() * 4));
}

bool ShowsHelp(TGameFixture& f) {
  return f.h.texts.Shows(HelpLines(THelpPlace::kDesktop).front().what, 52, 74);
}

// All the help's texts in one, as drawn in German.
std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text + "\n";
  return all;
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

// F1 over P's pause leaves the pause as it was: P alone ends it.
TEST(HelpTest, OverThePauseClosingItKeepsPlayPaused) {
  TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  f.h.backend.PressKey(rules::kStartKey);
  f.Frames(3);
  f.h.backend.PressKey(rules::kPauseKey);
  f.Frames();
  f.h.backend.PressKey(rules::kHelpKey);
  f.Frames();
  ASSERT_TRUE(ShowsHelp(f));
  f.h.backend.PressKey(keys::kLetterA);
  f.Frames();
  f.h.backend.Advance(10000);
  f.Frames();
  EXPECT_TRUE(f.Shows("Pause – P drücken zum Weiterspielen", 512, 384));
  EXPECT_TRUE(f.Shows("Restzeit: 59", 100, 70));
}

// The click that closes the help in play places no circle, held or released.
TEST(HelpTest, InPlayTheClickThatClosesItLaysNoCircle) {
  TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  f.h.backend.PressKey(rules::kStartKey);
  f.Frames(3);
  f.h.backend.MoveMouse(300, 500);
  f.h.backend.PressKey(rules::kHelpKey);
  f.Frames();
  ASSERT_TRUE(ShowsHelp(f));
  f.h.backend.MouseButton(true);
  f.Frames(3);
  EXPECT_FALSE(ShowsHelp(f));
  EXPECT_TRUE(f.game->field.tlCircleList.IsEmpty());
  EXPECT_EQ(f.game->field.iColorEnergy, rules::kMaxColorEnergy);
  f.h.backend.MouseButton(false);
  f.Frames();
  EXPECT_EQ(f.game->field.tlBrickList.Count(), 1u) << "no volley fired";
}

// Every line of the help within its box, clear of the border.
TEST(HelpTest, ItsBoxHoldsEveryLine) {
  TGameFixture f({});
  TCanvas& canvas = f.h.platform.Canvas();
  canvas.Clear();
  DrawHelp(f.h.platform);
  const auto& calls = f.h.texts.Calls();
  ASSERT_FALSE(calls.empty());
  // The left border: white from the top-left corner down to the bottom-left one.
  const int left = int(calls.front().x) - 12, top = int(calls.front().y) - 10;
  const TRgb white{255, 255, 255};
  ASSERT_EQ(canvas.Pixel(left, top), white);
  int bottom = top;
  while (canvas.Pixel(left, bottom + 1) == white) ++bottom;
  for (const auto& call : calls) {
    const int height = f.font->Render(call.text).height;
    EXPECT_GT(int(call.y), top) << call.text;
    EXPECT_LT(int(call.y) + height, bottom) << call.text;
  }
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
// The desktop's help names the desktop's controls, the page's its own, and
// by touch the touches; the game tells them apart by its back-end.
TEST(HelpTest, EachPlaceNamesItsOwnControls) {
  struct TCase {
    const char* name;
    bool in_page, touch_first;
    std::vector<std::string> shown, not_shown;
  } cases[] = {
      {"desktop",
       false,
       false,
       {"ein Klick schließt", "chromavolley-editor", "F11, Alt+Enter", "Linke Maustaste"},
       {"Tippen", "editor.html", "Level-Links"}},
      {"page",
       true,
       false,
       {"ein Tippen schließt", "editor.html", "Level-Links", "Linke Maustaste", "Strg+V"},
       {"chromavolley-editor", "F11"}},
      {"page by touch",
       true,
       true,
       {"ein Tippen schließt", "editor.html", "Finger heben", "Farbknopf", "Leiste"},
       {"chromavolley-editor", "F11", "Linke Maustaste"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
    f.h.backend.in_page = c.in_page;
    f.h.backend.touch_first = c.touch_first;
    f.Frames();
    f.h.backend.PressKey(rules::kHelpKey);
    f.Frames();
    ASSERT_TRUE(f.game->HelpShown());
    const std::string help = Joined(f.h.texts.Texts());
    for (const std::string& text : c.shown)
      EXPECT_NE(help.find(text), std::string::npos) << text << " in:\n" << help;
    for (const std::string& text : c.not_shown)
      EXPECT_EQ(help.find(text), std::string::npos) << text << " in:\n" << help;
  }
}

// The figures the help teaches, worked out from the rules that make them.
TEST(HelpTest, TeachesTheRulesFiguresAsTheyAre) {
  TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  const auto brick = TBrick::New(f.game->field);
  const std::int32_t frame_ms = TTimer(f.h.platform, TPlatform::kFrameRate).Period();
  auto seconds = [&](std::int32_t pixels) {
    return (pixels / brick->iSpeed * frame_ms + 500) / 1000;
  };
  const std::string rise = std::to_string(seconds(TCanvas::kHeight));
  const std::string into_view = std::to_string(seconds(rules::kFieldMaxY));
  const std::string budget = std::to_string(rules::kMaxColorEnergy / rules::kCircleCost);
  const std::string spacing = std::to_string(rules::kCircleTooClose + 1);
  std::vector<std::string> lines;
  for (const THelpLine& line : HelpLines(THelpPlace::kDesktop)) lines.push_back(line.what);
  const std::string help = Joined(lines);
  const std::string figures[] = {
      "Fensterhöhe unter",
      "gut " + rise + " Sekunden bis zu seinem Kreis",
      "erst nach " + into_view + " Sekunden",
      budget + " Kreise",
      std::to_string(rules::kCircleCost) + " der " + std::to_string(rules::kMaxColorEnergy),
      "mindestens " + spacing + " Pixel",
      "Rot + Grün + Blau",
      "derselben Farbsumme"};
  for (const std::string& said : figures)
    EXPECT_NE(help.find(said), std::string::npos) << said << " in:\n" << help;
}
}  // namespace

namespace {
// The texts a page is told of, each line's text alone.
std::vector<std::string> Said(const std::string& lines) {
  std::vector<std::string> said;
  for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos;
       start = end + 1)
    said.push_back(lines.substr(start, end - start));
  return said;
}

// The page's layer (TShownTexts, as the browser's back-end listens): the canvas's texts since
// the last clear with their places, the help's lines apart, each told only when it changed.
TEST(HelpTest, APageIsToldTheCanvasTextsAndTheHelpApart) {
  TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  f.h.backend.in_page = f.h.backend.touch_first = true;
  TShownTexts shown;
  f.h.platform.Canvas().SetTextListener(&shown);
  f.h.backend.shown_texts = &shown;
  f.Frames();
  EXPECT_TRUE(shown.TakeChange());
  const std::string start = shown.Texts();
  EXPECT_NE(start.find("512\t384\tffffff\tENTER Druecken zum starten\n"), std::string::npos)
      << start;
  f.Frames(3);
  EXPECT_FALSE(shown.TakeChange()) << "the same screen is not told again";

  f.h.backend.PressKey(rules::kHelpKey);
  f.Frames();
  ASSERT_TRUE(f.game->HelpShown());
  EXPECT_TRUE(shown.TakeChange());
  EXPECT_EQ(shown.Texts(), start) << "the help's texts are not the screen's";
  const std::vector<std::string> help = Said(shown.Help());
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.front(), "\t" + HelpLines(THelpPlace::kPageByTouch).front().what);
  for (const char* line :
       {"Finger heben\talle Kreise werden zugleich Steine der gewählten Farbe. Sie steigen von "
        "einer Fensterhöhe unter ihren Kreisen auf: jeder braucht gut 4 Sekunden",
        "Farbknopf\tantippen, auch mit einem zweiten Finger",
        "Leiste\tEnde, Pause, Hilfe, Farbhilfe (H), Ton, Levelset (Tab), Level, Sprache, Vollbild"})
    EXPECT_TRUE(std::any_of(help.begin(), help.end(),
                            [&](const std::string& l) { return l.rfind(line, 0) == 0; }))
        << line << " in:\n"
        << shown.Help();
  f.Frames(2);
  EXPECT_FALSE(shown.TakeChange()) << "the help stays as it was";

  // The page's dialog closes it by the right button, which is nothing in play.
  f.h.backend.RightButton(true);
  f.Frames();
  f.h.backend.RightButton(false);
  f.Frames();
  EXPECT_FALSE(f.game->HelpShown());
  EXPECT_TRUE(shown.TakeChange());
  EXPECT_EQ(shown.Help(), "");
  EXPECT_EQ(shown.Texts(), start);

  f.h.backend.PressKey(rules::kStartKey);
  f.Frames(2);
  EXPECT_NE(shown.Texts().find("100\t70\tffffff\tRestzeit: "), std::string::npos) << shown.Texts();
  EXPECT_EQ(shown.Texts().find("ENTER"), std::string::npos) << "a clear forgets the screen's";
  f.h.backend.MoveMouse(500, 400);
  f.h.backend.RightButton(true);
  f.Frames(2);
  f.h.backend.RightButton(false);
  f.Frames();
  EXPECT_EQ(f.game->field.tlCircleList.Count(), 0u);
  EXPECT_EQ(f.game->iGameState, TGameState::kPlaying);
  f.h.platform.SetColor(255, 0, 128);
  f.h.platform.DrawText("a\ttab\nand a break", 3.7f, 9);
  EXPECT_NE(shown.Texts().find("3\t9\tff0080\ta tab and a break\n"), std::string::npos)
      << "one line a text, whatever it holds";
  f.h.platform.Canvas().SetTextListener(nullptr);
}
}  // namespace
