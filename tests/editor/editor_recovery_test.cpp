// Unsaved edits are never lost: a recovery copy once the editor is quiet,
// one at a stop signal, and the copy offered when the level opens again.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

namespace fs = std::filesystem;

const char kOffer[] = "Wiederhergestellte Änderungen laden? J/N";
const std::vector<TLevelRecord> kSaved = {{304, 200, 248, 48, 48, kEnemy}};

std::vector<TLevelRecord> Recovered(const TEditorFixture& f, int level) {
  std::vector<TLevelRecord> records;
  EXPECT_TRUE(ReadLevelFile(f.RecoveryPath(level).string(), &records));
  return records;
}

TEST(EditorRecovery, WrittenOnlyOnceTheEditorIsQuietAndDroppedWhenSaved) {
  TEditorFixture f(2, {{2, LevelBytes(kSaved)}});
  f.Frames();
  f.Click(504, 200);
  // Changes within the quiet time put the copy off.
  for (int i = 0; i < 3; ++i) {
    f.h.backend.Advance(TEditor::kQuietMs - 400);
    f.Click(504 + 40 * (i + 1), 300);
    EXPECT_FALSE(fs::exists(f.RecoveryPath(2)));
  }
  f.h.backend.Advance(TEditor::kQuietMs);
  f.Frames();
  EXPECT_EQ(Recovered(f, 2), f.editor->Bricks());
  EXPECT_EQ(FileBytes(f.LevelPath(2)), LevelBytes(kSaved));
  // Undone back to the saved level: nothing left to recover.
  for (int i = 0; i < 4; ++i) f.Chord(Letter('Z'));
  f.h.backend.Advance(TEditor::kQuietMs);
  f.Frames();
  EXPECT_FALSE(fs::exists(f.RecoveryPath(2)));
  f.Click(704, 400);
  f.h.backend.Advance(TEditor::kQuietMs);
  f.Frames();
  ASSERT_TRUE(fs::exists(f.RecoveryPath(2)));
  f.Chord(Letter('S'));
  EXPECT_FALSE(fs::exists(f.RecoveryPath(2)));
}

TEST(EditorRecovery, OfferedOnReopeningYesLoadsItNoDropsIt) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "J" : "N");
    TEditorFixture f(2, {{2, LevelBytes(kSaved)}});
    f.Frames();
    f.Click(504, 200);
    f.Click(704, 200);
    const std::vector<TLevelRecord> edit = f.editor->Bricks();
    f.h.backend.Advance(TEditor::kQuietMs);
    f.Frames();
    ASSERT_TRUE(fs::exists(f.RecoveryPath(2)));

    f.Open(2);  // as after a crash: the old editor never quit
    f.Frames();
    EXPECT_TRUE(f.Shows(kOffer));
    EXPECT_EQ(f.editor->Bricks(), kSaved);
    f.Click(304, 500);  // the question takes no click
    f.Key(Letter(yes ? 'J' : 'N'));
    EXPECT_FALSE(f.Shows(kOffer));
    EXPECT_EQ(f.editor->Bricks(), yes ? edit : kSaved);
    EXPECT_EQ(f.editor->Unsaved(), yes);
    EXPECT_EQ(fs::exists(f.RecoveryPath(2)), yes);
    EXPECT_EQ(FileBytes(f.LevelPath(2)), LevelBytes(kSaved));
    if (yes) {
      f.Chord(Letter('Z'));  // the recovered edit is one step back to the file
      EXPECT_EQ(f.editor->Bricks(), kSaved);
    }
  }
}

TEST(EditorRecovery, OtherLevelsAndACopyLikeTheFileAreNotOffered) {
  TEditorFixture f(2, {{2, LevelBytes(kSaved)}});
  fs::create_directories(f.RecoveryDir());
  std::ofstream(f.RecoveryPath(2), std::ios::binary) << LevelBytes(kSaved);
  std::ofstream(f.RecoveryPath(3), std::ios::binary) << LevelBytes({});
  f.Open(2);
  f.Frames();
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
  EXPECT_FALSE(fs::exists(f.RecoveryPath(2)));
  EXPECT_TRUE(fs::exists(f.RecoveryPath(3)));
}

TEST(EditorRecovery, QuittingWithoutSavingDropsTheCopy) {
  TEditorFixture f(2);
  f.Frames();
  f.Click(504, 200);
  f.h.backend.Advance(TEditor::kQuietMs);
  f.Frames();
  ASSERT_TRUE(fs::exists(f.RecoveryPath(2)));
  f.Key(keys::kEscape);
  f.Key(Letter('J'));
  EXPECT_TRUE(f.editor->Finished());
  EXPECT_FALSE(fs::exists(f.RecoveryPath(2)));
}

// A stop signal keeps the edit at once, quiet or not, in any mode.
TEST(EditorRecovery, StopKeepsTheUnsavedEditAndFinishes) {
  struct TCase {
    const char* name;
    std::function<void(TEditorFixture&)> arrange;
    bool unsaved;
  } cases[] = {
      {"editing", [](TEditorFixture& f) { f.Click(504, 200); }, true},
      {"mid-drag",
       [](TEditorFixture& f) {
         f.h.backend.MoveMouse(304, 200);
         f.h.backend.MouseButton(true);
         f.Frames();
         f.h.backend.MoveMouse(404, 300);
         f.Frames();
       },
       true},
      {"play-testing",
       [](TEditorFixture& f) {
         f.Click(504, 200);
         f.Key(Letter('P'));
         f.Frames(3);
         ASSERT_NE(f.editor->PlayTest(), nullptr);
       },
       true},
      {"asking to quit",
       [](TEditorFixture& f) {
         f.Click(504, 200);
         f.Key(keys::kEscape);
       },
       true},
      {"all saved", [](TEditorFixture&) {}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(2, {{2, LevelBytes(kSaved)}});
    f.Frames();
    c.arrange(f);
    const std::vector<TLevelRecord> edit = f.editor->Bricks();
    f.stop = 1;
    f.Frames();
    EXPECT_TRUE(f.editor->Finished());
    ASSERT_EQ(fs::exists(f.RecoveryPath(2)), c.unsaved);
    if (c.unsaved) {
      EXPECT_EQ(Recovered(f, 2), edit);
    }
    EXPECT_EQ(FileBytes(f.LevelPath(2)), LevelBytes(kSaved));
  }
}

// The editor shows why and keeps the edit, and tries again after the next change.
TEST(EditorRecovery, AFailedCopyIsReported) {
  TEditorFixture f(2);
  fs::create_directories(f.Dir() / "data");
  std::ofstream(f.RecoveryDir()) << "a file where the folder belongs";
  f.Frames();
  f.Click(504, 200);
  f.h.backend.Advance(TEditor::kQuietMs);
  f.Frames(2);  // the copy is tried between frames, and shown in the next
  EXPECT_TRUE(f.ShowsStart("Sicherungskopie fehlgeschlagen: "))
      << testing::PrintToString(f.h.texts.Texts());
  EXPECT_EQ(f.editor->Bricks().size(), 1u);
  fs::remove(f.RecoveryDir());
  f.Click(704, 200);
  f.h.backend.Advance(TEditor::kQuietMs);
  f.Frames();
  EXPECT_EQ(Recovered(f, 2), f.editor->Bricks());
}

}  // namespace
