// T shares the level as a link on the clipboard and shows its code; Ctrl+V
// keeps a code from the clipboard as the next own level.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "level_code.h"

namespace {
const TLevelRecord kBrick{304, 200, 248, 48, 48, "Enemy"};

TEST(EditorShare, TPutsTheLinkOfTheLevelAsEditedOnTheClipboardAndShowsItsCodeAndLink) {
  TEditorFixture f(1, {{1, LevelBytes({kBrick})}});
  const std::string base = "https://example.org/cv/index.html";
  f.editor->SetLinkBase(base);
  std::string told;
  f.editor->onShared = [&told](const std::string& link) { told = link; };
  f.Frames();
  f.Click(504, 300);  // unsaved: the share is of what is on the screen
  f.Key(Letter('T'));
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kShare);
  const std::string code = f.editor->SharedCode();
  EXPECT_EQ(f.h.backend.ClipboardText(), LevelLink(base, code));
  EXPECT_EQ(told, f.h.backend.ClipboardText());
  std::string bytes;
  ASSERT_EQ(DecodeLevelCode(code, &bytes), TLevelCodeError::kNone);
  EXPECT_EQ(bytes, LevelBytes(f.editor->Bricks()));
  EXPECT_EQ(f.editor->Bricks().size(), 2u);
  EXPECT_TRUE(f.ShowsStart(code.substr(0, 20)));
  EXPECT_TRUE(f.ShowsStart(base + "#level=" + code.substr(0, 20)));
  f.Key(Letter('G'));  // any key closes it, and does nothing else
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
  EXPECT_TRUE(f.editor->GridOn());
}

TEST(EditorShare, CtrlVKeepsACodeAsTheNextOwnLevelAndRefusesOthers) {
  TEditorFixture f(1, {{1, LevelBytes({kBrick})}, {4, ""}});
  f.Frames();
  const std::string odd = LevelBytes({kBrick}).substr(0, 13);  // cut inside a record
  std::string code;
  ASSERT_EQ(EncodeLevelCode(odd, &code), TLevelCodeError::kNone);
  f.h.backend.SetClipboardText(LevelLink("https://example.org/cv/", code));
  f.Chord(Letter('V'));
  EXPECT_EQ(FileBytes(f.LevelPath(5)), odd);
  EXPECT_TRUE(f.Shows("Eingefügt als eigenes Level 5; Strg+O öffnet es"));
  EXPECT_EQ(f.editor->Level(), 1) << "the level being edited stays open";

  f.h.backend.SetClipboardText(code.substr(1));
  f.Chord(Letter('V'));
  EXPECT_FALSE(std::filesystem::exists(f.LevelPath(6)));
  EXPECT_TRUE(f.ShowsStart("Kein Level eingefügt: "));
}

TEST(EditorShare, CtrlVWritesNothingIntoAFolderNamedWithLevels) {
  TEditorFixture f;
  f.editor = std::make_unique<TEditor>(
      f.h.platform, f.images, TLevelStore({f.OwnDir(), f.Dir() / "Level", f.RecoveryDir(), false}),
      1);
  f.Frames();
  std::string code;
  ASSERT_EQ(EncodeLevelCode(LevelBytes({kBrick}), &code), TLevelCodeError::kNone);
  f.h.backend.SetClipboardText(code);
  f.Chord(Letter('V'));
  EXPECT_TRUE(std::filesystem::is_empty(f.OwnDir()));
  EXPECT_TRUE(f.ShowsStart("Level-Codes werden nur in die eigenen Level"));
}
}  // namespace
