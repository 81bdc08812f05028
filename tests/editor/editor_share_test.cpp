// T puts the level's code on the clipboard, with its link where the page's
// address is known, and shows them; Ctrl+V keeps a code from the clipboard as
// the next own level, once, and only a playable one.
#include <gtest/gtest.h>

#include <fstream>

#include "editor_fixture.h"
#include "level_code.h"

namespace {
const TLevelRecord kBrick{304, 200, 248, 48, 48, "Enemy"};

TEST(EditorShare, TPutsTheLinkOfTheLevelAsEditedOnTheClipboardAndShowsItsCodeAndLink) {
  TEditorFixture f(1, {{1, LevelBytes({kBrick})}});
  const std::string base = "https://example.org/cv/index.html";
  f.editor->SetLinkBase(base);
  std::string told;
  f.editor->on_shared = [&told](const std::string& link) { told = link; };
  f.Frames();
  f.Click(504, 300);  // unsaved: the share is of what is on the screen
  f.Key(Letter('T'));
  EXPECT_EQ(f.editor->Mode(), TEditor::TMode::kShare);
  const std::string code = f.editor->SharedCode();
  EXPECT_EQ(f.h.backend.ClipboardText(), LevelLink(base, code) + "\n" + code);
  EXPECT_EQ(told, LevelLink(base, code));
  EXPECT_TRUE(f.ShowsStart("Link und Code in der Zwischenablage."));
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

// Without the page's public address there is no link to give: the code alone.
TEST(EditorShare, WithoutALinkBaseTPutsTheCodeAloneOnTheClipboard) {
  TEditorFixture f(1, {{1, LevelBytes({kBrick})}});
  bool told = false;
  f.editor->on_shared = [&told](const std::string&) { told = true; };
  f.Frames();
  f.Key(Letter('T'));
  EXPECT_EQ(f.h.backend.ClipboardText(), f.editor->SharedCode());
  EXPECT_EQ(f.editor->SharedLink(), "");
  EXPECT_FALSE(told);
  EXPECT_TRUE(f.ShowsStart("Code in der Zwischenablage."));
  EXPECT_TRUE(f.ShowsStart("Kein Link: "));
  EXPECT_FALSE(f.ShowsStart("http"));
}

// A page learns later whether the browser took the text: T claims nothing there.
TEST(EditorShare, InThePageTClaimsNoClipboard) {
  TEditorFixture f(1, {{1, LevelBytes({kBrick})}});
  f.h.backend.in_page = true;
  f.editor->SetLinkBase("https://example.org/cv/index.html");
  f.Frames();
  f.Key(Letter('T'));
  EXPECT_TRUE(f.ShowsStart("Level-Code ("));
  EXPECT_FALSE(f.ShowsStart("Link und Code in der Zwischenablage."));
  EXPECT_TRUE(f.ShowsStart("Ob er in der Zwischenablage ist, steht unter dem Bild."));
}

TEST(EditorShare, CtrlVKeepsAPlayableLevelOnceAsTheNextOwnLevelAndRefusesOthers) {
  TEditorFixture f(1, {{1, LevelBytes({kBrick})}, {4, ""}});
  f.Frames();
  const std::string level = LevelBytes({kBrick, {504, 300, 248, 48, 48, "Enemy"}});
  std::string code;
  ASSERT_EQ(EncodeLevelCode(level, &code), TLevelCodeError::kNone);
  f.h.backend.SetClipboardText("Probier mal: " + LevelLink("https://example.org/cv/", code) + " !");
  f.Chord(Letter('V'));
  EXPECT_EQ(FileBytes(f.LevelPath(5)), level);
  EXPECT_TRUE(f.Shows("Eingefügt als eigenes Level 5; Strg+O öffnet es"));
  EXPECT_EQ(f.editor->Level(), 1) << "the level being edited stays open";

  f.h.backend.SetClipboardText(code);
  f.Chord(Letter('V'));
  EXPECT_TRUE(f.Shows("Schon dein eigenes Level 5; Strg+O öffnet es"));

  const std::string odd = LevelBytes({kBrick}).substr(0, 13);  // cut inside a record
  ASSERT_EQ(EncodeLevelCode(odd, &code), TLevelCodeError::kNone);
  for (const std::string& refused : {code, code.substr(1)}) {
    f.h.backend.SetClipboardText(refused);
    f.Chord(Letter('V'));
    EXPECT_TRUE(f.ShowsStart("Kein Level eingefügt: "));
  }
  EXPECT_FALSE(std::filesystem::exists(f.LevelPath(6)));
}

// share_base in the player's settings.txt, when it is an address, else the one built in.
TEST(EditorShare, TheDesktopsLinkBaseComesFromTheSettingsOrTheBuild) {
  TEditorFixture f;
  const std::string data = (f.Dir() / "data").string();
  struct TCase {
    const char* settings;
    std::string want;
    bool complains;
  } const cases[] = {
      {nullptr, BuiltShareBase(), false},
      {"assists=on\n", BuiltShareBase(), false},
      {"share_base=https://example.org/cv/\n", "https://example.org/cv/", false},
      {"share_base=http://192.168.1.2:8000/\r\n", "http://192.168.1.2:8000/", false},
      {"share_base=https://exa mple.org/\n", BuiltShareBase(), true},
      {"share_base=file:///etc/passwd\n", BuiltShareBase(), true},
      {"share_base=\n", BuiltShareBase(), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "no settings.txt");
    std::filesystem::remove(data + "/settings.txt");
    if (c.settings) std::ofstream(data + "/settings.txt", std::ios::binary) << c.settings;
    std::string complaint;
    EXPECT_EQ(DesktopShareBase(data, &complaint), c.want);
    EXPECT_EQ(!complaint.empty(), c.complains) << complaint;
  }
  std::string complaint;
  EXPECT_EQ(DesktopShareBase("", &complaint), BuiltShareBase());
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
