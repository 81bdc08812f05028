// What the editor shows beyond the level: Player marks, the colour swatch,
// the F1 help, and no new picture while nothing changes.
#include <gtest/gtest.h>

#include "editor_controls.h"
#include "editor_fixture.h"
#include "palette.h"

namespace {

// Bricks are 32 x 18 with the handle at the centre.
TRgb TopLeftCorner(const TEditorFixture& f, int x, int y) {
  return f.h.platform.Canvas().Pixel(x - 16 + 1, y - 9 + 1);
}

TEST(EditorView, PlayerBricksCarryAMarkEnemyBricksDoNot) {
  const std::vector<TLevelRecord> bricks = {{304, 200, 248, 48, 48, kEnemy},
                                            {504, 200, 248, 48, 48, kPlayer},
                                            {704, 200, 255, 255, 255, kPlayer}};
  TEditorFixture f(1, {{1, LevelBytes(bricks)}});
  f.Frames();
  const TRgb enemy = TopLeftCorner(f, 304, 200);
  EXPECT_NE(enemy, (TRgb{255, 255, 255}));
  EXPECT_EQ(TopLeftCorner(f, 504, 200), (TRgb{255, 255, 255}));
  // On a white brick the mark's black edge still shows.
  EXPECT_EQ(f.h.platform.Canvas().Pixel(704 - 16 + 6, 200 - 9), (TRgb{0, 0, 0}));
  // The level as the game draws it has no mark.
  f.h.platform.Cls();
  f.editor->DrawLevel();
  EXPECT_EQ(TopLeftCorner(f, 504, 200), enemy);
}

// Enter starts nothing in the editor, so its level shows no start text
// (the play-test's start screen, the game's own, keeps it).
TEST(EditorView, TheLevelShowsNoStartText) {
  TEditorFixture f;
  f.Frames();
  EXPECT_FALSE(f.ShowsStart("ENTER"));
  EXPECT_TRUE(f.ShowsStart("Level 1"));
}

// The swatch in the status line takes each look-alike's colour.
TEST(EditorView, StatusLineSwatchShowsTheCurrentColour) {
  TEditorFixture f;
  f.Frames();
  auto status_shows = [&f](const TBrickColour& c) {
    const TCanvas& canvas = f.h.platform.Canvas();
    int n = 0;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        n += canvas.Pixel(x, y) == TRgb{c.red, c.green, c.blue};
    return n >= 100;
  };
  for (std::size_t button = 0; button < 3; ++button) {
    f.Key(rules::kButtons[button].Key());
    for (const TBrickColour& c : LookAlikes(button)) {
      SCOPED_TRACE(testing::Message() << c.red << ", " << c.green << ", " << c.blue);
      EXPECT_TRUE(status_shows(c));
      EXPECT_TRUE(f.ShowsStart("(" + std::to_string(c.red) + ", " + std::to_string(c.green)));
      f.Key(keys::kTab);
    }
  }
}

TEST(EditorView, F1ShowsTheControlsUntilAnyKeyOrClickWhichDoesNothingElse) {
  const std::pair<const char*, std::function<void(TEditorFixture&)>> closers[] = {
      {"G", [](TEditorFixture& f) { f.Key(Letter('G')); }},
      {"Escape", [](TEditorFixture& f) { f.Key(keys::kEscape); }},
      {"F1", [](TEditorFixture& f) { f.Key(keys::kF1); }},
      {"2", [](TEditorFixture& f) { f.Key(rules::kButtons[1].Key()); }},
      {"click", [](TEditorFixture& f) { f.Click(304, 200); }},
  };
  for (const auto& [name, close] : closers) {
    SCOPED_TRACE(name);
    TEditorFixture f;
    f.Frames();
    f.Key(keys::kF1);
    EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kHelp);
    for (const TControl& c : EditorControls()) {
      EXPECT_TRUE(f.Shows(c.keys_de) && f.Shows(c.what_de)) << c.keys_de;
    }
    f.Frames(3);
    EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kHelp);
    close(f);
    EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
    EXPECT_FALSE(f.Shows(EditorControls()[0].what_de));
    EXPECT_FALSE(f.editor->Finished());
    EXPECT_TRUE(f.editor->Bricks().empty());
    EXPECT_TRUE(f.editor->GridOn());
    EXPECT_EQ(f.editor->NewBrick(0, 0).green, 48);  // still the first button's colour
  }
}

// An idle frame sends nothing to the window; a pointer move, a key or a
// message running out does.
TEST(EditorView, IdleFramesDrawNothingNew) {
  TEditorFixture f;
  f.Frames();
  f.Click(304, 200);
  f.Chord(Letter('S'));
  bool damaged = false;
  std::vector<TCanvas::TRect> rects;
  f.h.backend.OnPresent([&](const TCanvas& canvas) {
    canvas.DamageRects(rects);
    damaged = damaged || !rects.empty();
  });
  auto frame_draws = [&](const std::function<void()>& act) {
    damaged = false;
    act();
    f.Frames();
    return damaged;
  };
  EXPECT_FALSE(frame_draws([] {}));
  EXPECT_FALSE(frame_draws([] {}));
  EXPECT_TRUE(frame_draws([&] { f.h.backend.MoveMouse(600, 500); }));
  EXPECT_FALSE(frame_draws([] {}));
  EXPECT_TRUE(frame_draws([&] { f.h.backend.PressKey(Letter('G')); }));
  EXPECT_FALSE(frame_draws([] {}));
  EXPECT_TRUE(f.ShowsStart("Gespeichert: "));
  EXPECT_TRUE(frame_draws([&] { f.h.backend.Advance(TEditor::kMessageMs); }));
  EXPECT_FALSE(f.ShowsStart("Gespeichert: "));
}

}  // namespace
