// The play-test runs the game's own rules on the edited bricks and always
// comes back to the edit exactly as it was.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "rules.h"

namespace {

// A red Enemy at (300, 200) on disk, and the session's own edit over it: a
// green brick placed and not saved, then a red one placed and taken back.
class EditorPlayTest : public testing::Test {
 protected:
  EditorPlayTest() : f(1, {{1, LevelBytes({{300, 200, 248, 48, 48, kEnemy}})}}) {
    f.Frames();
    f.Key(rules::kButtons[1].Key());
    f.Click(600, 200);
    f.Key(rules::kButtons[0].Key());
    f.Click(700, 200);
    f.Chord(Letter('Z'));
    before_ = f.editor->Bricks();
  }

  void StartPlayTest() {
    f.Key(Letter('P'));
    ASSERT_EQ(f.editor->Mode(), TEditor::TMode::kPlayTest);
    f.Frames();
    TGame& game = *f.editor->PlayTest();
    EXPECT_EQ(game.iGameState, TGameState::kStartScreen);
    EXPECT_TRUE(f.Shows("ENTER Druecken zum starten"));
    EXPECT_EQ(game.field.iColorEnergy, rules::kMaxColorEnergy);
    EXPECT_EQ(game.field.tlBrickList.Count(), before_.size());
    f.h.backend.PressKey(rules::kStartKey);
    f.Frames();
    ASSERT_EQ(game.iGameState, TGameState::kPlaying);
    EXPECT_EQ(game.iLevelStartTime, f.h.backend.Millisecs());
    ASSERT_FALSE(f.h.backend.TouchLayouts().empty());
    EXPECT_NE(f.h.backend.TouchLayouts().back(), TTouchLayout{}) << "the game's buttons";
  }

  // Back in the editor with the same bricks, the same unsaved mark and the
  // same history: one more undo takes the green brick away, one redo the
  // red one back.
  void ExpectTheEditAsItWas() {
    ASSERT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
    EXPECT_EQ(f.editor->PlayTest(), nullptr);
    EXPECT_FALSE(f.editor->Finished());
    EXPECT_EQ(f.editor->Bricks(), before_);
    EXPECT_TRUE(f.editor->Unsaved());
    // The game's last touch layout is not the editor's: a touch is the pointer again.
    EXPECT_EQ(f.h.backend.TouchLayouts().back(), TTouchLayout{});
    f.Frames();
    EXPECT_TRUE(f.ShowsStart("Level 1 (eigenes) *"));
    f.Chord(Letter('Y'));
    EXPECT_EQ(f.editor->Bricks().size(), 3u);
    f.Chord(Letter('Z'));
    f.Chord(Letter('Z'));
    EXPECT_EQ(f.editor->Bricks().size(), 1u);
  }

  TEditorFixture f;
  std::vector<TLevelRecord> before_;
};

TEST_F(EditorPlayTest, EscapeComesBackAndDoesNotQuit) {
  ASSERT_NO_FATAL_FAILURE(StartPlayTest());
  f.Frames(30);
  f.Key(keys::kEscape);
  ExpectTheEditAsItWas();
}

TEST_F(EditorPlayTest, AClearedLevelComesBackAfterItsBanner) {
  f.RightClick(600, 200);  // only the red brick is left to hit
  before_ = f.editor->Bricks();
  ASSERT_NO_FATAL_FAILURE(StartPlayTest());
  // One circle under the red brick, fired at once.
  f.h.backend.MoveMouse(300, 10);
  f.h.backend.MouseButton(true);
  f.Frames();
  f.h.backend.MouseButton(false);
  TGame& game = *f.editor->PlayTest();
  for (int i = 0; i < 400 && game.iLevelCleared == 0; ++i) f.Frames();
  ASSERT_EQ(game.iLevelCleared, 1);
  EXPECT_TRUE(f.Shows("Level geschafft"));
  f.h.backend.Advance(rules::kLevelClearedDelay - 100);
  f.Frames();
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kPlayTest);
  f.h.backend.Advance(200);
  f.Frames(2);
  ASSERT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
  EXPECT_EQ(f.editor->Bricks(), before_);
  f.Chord(Letter('Z'));  // the deletion
  ASSERT_EQ(f.editor->Bricks().size(), 2u);
}

TEST_F(EditorPlayTest, ALostGameComesBackAfterShowingIt) {
  ASSERT_NO_FATAL_FAILURE(StartPlayTest());
  f.h.backend.Advance(rules::kLevelTimeLimit + 1000);
  TGame& game = *f.editor->PlayTest();
  for (int i = 0; i < 400 && game.iGameState != TGameState::kLost; ++i) f.Frames();
  ASSERT_EQ(game.iGameState, TGameState::kLost);
  f.Frames();
  EXPECT_TRUE(f.Shows("Spiel verloren"));
  f.h.backend.Advance(rules::kLevelClearedDelay + 100);
  f.Frames(2);
  ExpectTheEditAsItWas();
}

TEST_F(EditorPlayTest, ClosingTheWindowComesBackAndAsks) {
  ASSERT_NO_FATAL_FAILURE(StartPlayTest());
  f.h.backend.RequestClose();
  f.Frames();
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kConfirm);
  EXPECT_TRUE(f.Shows("Ungespeicherte Änderungen verwerfen? J/N"));
  EXPECT_EQ(f.editor->Bricks(), before_);
}

}  // namespace
