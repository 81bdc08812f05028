// Where the editor opens from and saves to: the player's own level, else the
// shipped one, else nothing; saves only into the player's folder, asking
// before another of the player's levels is overwritten.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

namespace fs = std::filesystem;

// One Player brick as the player's own level 3, against two Enemy bricks shipped, so the origin
// shows in the brick count.
const std::vector<TLevelRecord> kOwn = {{400, 300, 47, 247, 47, kPlayer}};
const std::vector<TLevelRecord> kShipped = {{304, 200, 248, 48, 48, kEnemy},
                                            {504, 200, 48, 48, 248, kEnemy}};

TEST(EditorStore, OpensOwnThenShippedThenEmptyAndSavesIntoTheOwnFolder) {
  struct TCase {
    const char* name;
    bool own, shipped;
    TLevelOrigin origin;
    // Binds to kOwn, kShipped or none; none is declared before cases so the references outlive the
    // loop.
    const std::vector<TLevelRecord>& bricks;
    const char* status;
  };
  const std::vector<TLevelRecord> none;
  const TCase cases[] = {
      {"own over shipped", true, true, TLevelOrigin::kOwn, kOwn, "Level 3 (eigenes)  Steine: 1"},
      {"shipped", false, true, TLevelOrigin::kShipped, kShipped,
       "Level 3 (Vorlage: Spiel)  Steine: 2"},
      {"neither", false, false, TLevelOrigin::kNew, none, "Level 3 (neu)  Steine: 0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int, std::string>> own, shipped;
    if (c.own) own.emplace_back(3, LevelBytes(kOwn));
    if (c.shipped) shipped.emplace_back(3, LevelBytes(kShipped));
    // A fresh fixture per case, with level 3 present only in the folders the case asks for.
    TEditorFixture f(3, own, shipped);
    f.Frames();
    EXPECT_EQ(f.editor->Origin(), c.origin);
    EXPECT_EQ(f.editor->Bricks(), c.bricks);
    EXPECT_TRUE(f.ShowsStart(c.status)) << testing::PrintToString(f.h.texts.Texts());

    // The click at an empty spot adds one brick, so the saved file must hold the opened bricks
    // plus that one at the end.
    f.Click(704, 400);
    f.Chord(Letter('S'));
    std::vector<TLevelRecord> want = c.bricks;
    want.push_back(f.editor->Bricks().back());
    EXPECT_EQ(FileBytes(f.LevelPath(3)), LevelBytes(want));
    EXPECT_TRUE(f.Shows("Gespeichert: " + f.LevelPath(3).string()));
    // After the save the level counts as the player's own, whatever it was opened from.
    EXPECT_TRUE(f.ShowsStart("Level 3 (eigenes)  Steine: "));
    // The save goes only to the player's folder: a shipped file keeps its bytes, and none is
    // created where there was none.
    if (c.shipped) {
      EXPECT_EQ(FileBytes(f.ShippedPath(3)), LevelBytes(kShipped));
    } else {
      EXPECT_FALSE(fs::exists(f.ShippedPath(3)));
    }
  }
}

// The player's folder, missing at first, is made on the first save.
TEST(EditorStore, SaveMakesThePlayersFolder) {
  TEditorFixture f(2);
  // The player's folder lives under data, so removing data makes the first save create it.
  fs::remove_all(f.Dir() / "data");
  f.Frames();
  f.Click(304, 200);
  f.Chord(Letter('S'));
  EXPECT_EQ(FileBytes(f.LevelPath(2)), LevelBytes(f.editor->Bricks()));
}

// Neither HOME nor XDG_DATA_HOME: no folder to save in, and the current
// folder does not stand in for one.
TEST(EditorStore, WithoutAPlayersFolderNothingIsWritten) {
  TEditorFixture f(1);
  // The store's first and third paths are empty, leaving no player's folder and no recovery
  // folder.
  f.editor = std::make_unique<TEditor>(f.h.platform, f.images,
                                       TLevelStore({{}, f.Dir() / "Level", {}, true}), 1);
  // The messages end with a path, so only their beginnings are compared.
  const auto says_missing_folder = [&f](const std::string& start) {
    for (const std::string& t : f.h.texts.Texts())
      if (t.starts_with(start)) return true;
    return false;
  };
  f.Frames();
  f.Click(304, 200);
  f.Chord(Letter('S'));
  EXPECT_TRUE(says_missing_folder("Speichern fehlgeschlagen (Ordner fehlt): "));
  // After kQuietMs of quiet the next frames try the recovery copy, which fails for the same
  // missing folder.
  f.h.backend.Advance(TEditor::kQuietMs);
  f.Frames(2);
  EXPECT_TRUE(says_missing_folder("Sicherungskopie fehlgeschlagen: Ordner fehlt"));
  EXPECT_TRUE(f.editor->Unsaved());
  // Neither the current folder nor the shipped folder stands in for the missing one.
  for (const fs::path& folder : {fs::current_path(), f.Dir() / "Level"})
    EXPECT_FALSE(fs::exists(folder / LevelName(1))) << folder;
}

// A folder named with --levels has no templates: a level missing there
// starts empty, whatever lies in the current folder.
TEST(EditorStore, ANamedFolderStartsMissingLevelsEmpty) {
  TEditorFixture f(3);
  // A level file in the fixture's folder that a store with templates could open, but this store
  // has none.
  std::ofstream(f.Dir() / LevelName(3), std::ios::binary) << LevelBytes(kShipped);
  f.editor = std::make_unique<TEditor>(f.h.platform, f.images,
                                       TLevelStore({f.OwnDir(), {}, f.RecoveryDir(), false}), 3);
  f.Frames();
  EXPECT_EQ(f.editor->Origin(), TLevelOrigin::kNew);
  EXPECT_TRUE(f.editor->Bricks().empty());
}

TEST(EditorStore, SaveAsAsksBeforeOverwritingAnOwnLevel) {
  struct TCase {
    const char* name;
    int target;
    bool asks;
  } cases[] = {
      {"another own level", 4, true},
      {"a level only shipped", 5, false},
      {"a new level", 6, false},
      {"its own number", 2, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels 2 and 4 are own, 5 is only shipped, 6 exists nowhere; level 2 is open.
    TEditorFixture f(2, {{2, LevelBytes(kOwn)}, {4, LevelBytes(kShipped)}},
                     {{5, LevelBytes(kShipped)}});
    f.Frames();
    f.Click(704, 400);
    // The target's bytes before Save As, to prove a refused overwrite leaves them as they were.
    const std::string before = FileBytes(f.LevelPath(c.target));
    f.Chord(Letter('S'), true);
    f.Type(std::to_string(c.target));
    f.Key(keys::kEnter);
    const std::string question = "Level" + std::to_string(c.target) + ".dat ueberschreiben? J/N";
    EXPECT_EQ(f.Shows(question), c.asks);
    if (c.asks) {
      // N refuses: nothing is written, level 2 stays open and unsaved; then Save As is repeated
      // and J confirms.
      f.Key(Letter('N'));
      EXPECT_FALSE(f.Shows(question));
      EXPECT_EQ(FileBytes(f.LevelPath(c.target)), before);
      EXPECT_EQ(f.editor->Level(), 2);
      EXPECT_TRUE(f.editor->Unsaved());
      f.Chord(Letter('S'), true);
      f.Type(std::to_string(c.target));
      f.Key(keys::kEnter);
      f.Key(Letter('J'));
    }
    // Whichever path was taken, the target now holds the edit, becomes the open level and the edit
    // counts as saved.
    EXPECT_EQ(FileBytes(f.LevelPath(c.target)), LevelBytes(f.editor->Bricks()));
    EXPECT_EQ(f.editor->Level(), c.target);
    EXPECT_FALSE(f.editor->Unsaved());
    EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
  }
}

TEST(EditorStore, RecoveryFoldersDifferPerEditedFolder) {
  const fs::path r = "/data/Recovery";
  // Each separator becomes %, and the trailing one is dropped: "/src/cv/Level/" gives
  // "%src%cv%Level".
  EXPECT_EQ(RecoveryFolderFor(r, "/src/cv/Level/"), r / "%src%cv%Level");
  // Paths that differ only in where a % or separator sits must not share a recovery folder.
  EXPECT_NE(RecoveryFolderFor(r, "/a/b%c"), RecoveryFolderFor(r, "/a%b/c"));
  EXPECT_NE(RecoveryFolderFor(r, "/a/b"), RecoveryFolderFor(r, "/a%b"));
}

}  // namespace
