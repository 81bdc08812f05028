// Saving that fails: the old file stays whole, the reason shows, the edit
// and its unsaved mark stay, and the editor goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "editor_fixture.h"
#include "file_size_limit.h"

namespace {

// Root writes through any permission, so a read-only folder is tried as an
// ordinary user when the test runs as root.
class TAsOrdinaryUser {
 public:
  TAsOrdinaryUser() : was_root_(geteuid() == 0) {
    if (was_root_) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~TAsOrdinaryUser() {
    if (was_root_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  bool was_root_;
};

struct TFailure {
  const char* name;
  const char* reason;  // as the editor words it
  // Makes the save fail while the returned guard lives.
  std::function<std::shared_ptr<void>(TEditorFixture&)> arrange;
};

const std::vector<TLevelRecord> kOld = {{300, 200, 248, 48, 48, kEnemy},
                                        {500, 200, 47, 247, 47, kEnemy}};

const TFailure kFailures[] = {
    {"ReadOnlyFolder", "keine Schreibrechte",
     [](TEditorFixture& f) -> std::shared_ptr<void> {
       std::filesystem::permissions(
           f.OwnDir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                           std::filesystem::perms::others_read |
                           std::filesystem::perms::others_exec);
       return std::make_shared<TAsOrdinaryUser>();
     }},
    // The old file fits; the new one, a brick longer, does not.
    {"FileSizeLimit", "Datei zu groß (Größengrenze)",
     [](TEditorFixture&) -> std::shared_ptr<void> {
       return std::make_shared<TFileSizeLimit>(LevelBytes(kOld).size() + 10);
     }},
};

class EditorSaveFailure : public testing::TestWithParam<TFailure> {};

TEST_P(EditorSaveFailure, KeepsTheOldFileAndTheEdit) {
  const std::string old = LevelBytes(kOld);
  TEditorFixture f(2, {{2, old}});
  f.Frames();
  f.Click(700, 300);
  const std::vector<TLevelRecord> edited = f.editor->Bricks();
  ASSERT_EQ(edited.size(), 3u);
  {
    auto guard = GetParam().arrange(f);
    f.Chord(Letter('S'));
  }
  EXPECT_EQ(FileBytes(f.LevelPath(2)), old);
  EXPECT_TRUE(f.StrayFiles().empty()) << f.StrayFiles()[0];
  EXPECT_TRUE(f.Shows("Speichern fehlgeschlagen (" + std::string(GetParam().reason) +
                      "): " + f.LevelPath(2).string()));
  EXPECT_EQ(f.editor->Bricks(), edited);
  EXPECT_TRUE(f.editor->Unsaved());
  EXPECT_TRUE(f.ShowsStart("Level 2 (eigenes) *"));
  // The message stays a few seconds, and the editor goes on editing.
  f.h.backend.Advance(TEditor::kMessageMs - 500);
  ASSERT_TRUE(f.Frames());
  EXPECT_TRUE(f.ShowsStart("Speichern fehlgeschlagen"));
  f.h.backend.Advance(1000);
  f.Click(700, 400);
  EXPECT_FALSE(f.ShowsStart("Speichern fehlgeschlagen"));
  EXPECT_EQ(f.editor->Bricks().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Failures, EditorSaveFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<TFailure>& info) {
                           return std::string(info.param.name);
                         });

// A folder where the file should be: nothing to replace, and no temporary
// file left beside it.
TEST(EditorSave, AFolderInTheFilesPlaceIsReported) {
  TEditorFixture f(3);
  std::filesystem::create_directories(f.LevelPath(3) / "inside");
  f.Frames();
  f.Click(300, 200);
  f.Chord(Letter('S'));
  EXPECT_TRUE(
      f.Shows("Speichern fehlgeschlagen (dort liegt ein Ordner): " + f.LevelPath(3).string()));
  EXPECT_TRUE(std::filesystem::is_directory(f.LevelPath(3) / "inside"));
  EXPECT_TRUE(f.StrayFiles().empty());
  EXPECT_TRUE(f.editor->Unsaved());
  // Saved elsewhere, the same edit is whole.
  f.Chord(Letter('S'), true);
  f.Type("4");
  f.Key(keys::kEnter);
  EXPECT_EQ(FileBytes(f.LevelPath(4)), LevelBytes(f.editor->Bricks()));
  EXPECT_EQ(f.editor->Level(), 4);
  EXPECT_FALSE(f.editor->Unsaved());
}

// A page says which own level a save made (the only hint a phone can read): told after each
// written file, never after a failed one.
TEST(EditorSave, TellsTheNumberSavedAsOnlyWhenTheFileIsWritten) {
  TEditorFixture f(3);
  std::vector<std::int32_t> told;
  f.editor->on_saved = [&told](std::int32_t level) { told.push_back(level); };
  std::filesystem::create_directories(f.LevelPath(3) / "inside");
  f.Frames();
  f.Click(300, 200);
  f.Chord(Letter('S'));
  EXPECT_EQ(told, std::vector<std::int32_t>{});
  f.Chord(Letter('S'), true);
  f.Type("4");
  f.Key(keys::kEnter);
  f.Click(400, 200);
  f.Chord(Letter('S'));
  EXPECT_EQ(told, (std::vector<std::int32_t>{4, 4}));
  EXPECT_EQ(FileBytes(f.LevelPath(4)), LevelBytes(f.editor->Bricks()));
}

}  // namespace
