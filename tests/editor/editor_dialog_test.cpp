// Quitting, opening and saving under another number: the questions asked
// and the number entry.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

// The exact German discard question, since Shows matches a whole drawn text and not a part of it.
const char kDiscard[] = "Ungespeicherte Änderungen verwerfen? J/N";

TEST(EditorDialog, EscapeQuitsAtOnceWhenAllIsSaved) {
  TEditorFixture f;
  f.Frames();
  f.Key(keys::kEscape);
  EXPECT_TRUE(f.editor->Finished());
}

TEST(EditorDialog, UnsavedChangesAskBeforeQuitting) {
  // Both ways of quitting, Escape and the window's close request, must lead to the same question
  // and the same answers.
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "window's close request" : "Escape");
    TEditorFixture f;
    f.Frames();
    // One click places a brick, so the level has unsaved changes from here on.
    f.Click(304, 200);
    auto quit = [&] {
      if (close) {
        f.h.backend.RequestClose();
        f.Frames();
      } else {
        f.Key(keys::kEscape);
      }
    };
    quit();
    EXPECT_TRUE(f.Shows(kDiscard));
    f.Key(Letter('N'));
    EXPECT_FALSE(f.editor->Finished());
    EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
    EXPECT_FALSE(f.Shows(kDiscard));
    f.Click(504, 200);  // the question took no click and no key with it
    EXPECT_EQ(f.editor->Bricks().size(), 2u);
    quit();
    f.Key(keys::kEscape);  // Escape answers no, too
    EXPECT_FALSE(f.editor->Finished());
    quit();
    f.Key(Letter('J'));
    EXPECT_TRUE(f.editor->Finished());
    // J discards the edit: level 1 had no file at the start, and quitting this way writes none.
    EXPECT_FALSE(std::filesystem::exists(f.LevelPath(1)));
  }
}

TEST(EditorDialog, SaveAsTakesDigitsWithBackspaceAndEscapeCancels) {
  TEditorFixture f(2);
  f.Frames();
  f.Click(304, 200);
  // Ctrl+Shift+S opens the number entry for saving under another number.
  f.Chord(Letter('S'), true);
  f.Type("1a2");
  // The letter in "1a2" is dropped and only the digits are kept, shown with a trailing underscore.
  EXPECT_TRUE(f.Shows("12_"));
  f.Key(keys::kBackspace);
  f.Type("5");
  // Escape cancels the entry: no file is written, no temporary file is left in the folder, and the
  // level stays unsaved.
  f.Key(keys::kEscape);
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
  EXPECT_TRUE(f.StrayFiles().empty());
  EXPECT_TRUE(f.editor->Unsaved());

  f.Chord(Letter('S'), true);
  f.Type("12");
  f.Key(keys::kBackspace);
  f.Type("5");
  EXPECT_TRUE(f.Shows("15_"));
  f.Key(keys::kEnter);
  // The saved file must match bytes built by hand from the same bricks; level 2's file stays
  // unwritten, and the editor now works on level 15.
  EXPECT_EQ(FileBytes(f.LevelPath(15)), LevelBytes(f.editor->Bricks()));
  EXPECT_FALSE(std::filesystem::exists(f.LevelPath(2)));
  EXPECT_EQ(f.editor->Level(), 15);
  EXPECT_TRUE(f.ShowsStart("Level 15 (eigenes)  Steine: 1"));
}

TEST(EditorDialog, OpenAsksFirstWhenUnsavedThenLoads) {
  const std::vector<TLevelRecord> six = {{400, 300, 47, 247, 47, kPlayer}};
  TEditorFixture f(1, {{6, LevelBytes(six)}});
  f.Frames();
  f.Click(304, 200);
  // Ctrl+O asks first while the edit is unsaved, and N keeps the one placed brick.
  f.Chord(Letter('O'));
  EXPECT_TRUE(f.Shows(kDiscard));
  f.Key(Letter('N'));
  EXPECT_EQ(f.editor->Bricks().size(), 1u);
  f.Chord(Letter('O'));
  f.Key(Letter('J'));
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kNumber);
  f.Type("6");
  f.Key(keys::kEnter);
  EXPECT_EQ(f.editor->Bricks(), six);
  EXPECT_EQ(f.editor->Level(), 6);
  EXPECT_FALSE(f.editor->Unsaved());
  // Nothing to lose now: straight to the number, and a missing level is empty.
  f.Chord(Letter('O'));
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kNumber);
  f.Type("8");
  f.Key(keys::kEnter);
  EXPECT_TRUE(f.editor->Bricks().empty());
  EXPECT_EQ(f.editor->Level(), 8);
  f.Chord(Letter('Z'));  // the history went with the old level
  EXPECT_TRUE(f.editor->Bricks().empty());
}

}  // namespace
