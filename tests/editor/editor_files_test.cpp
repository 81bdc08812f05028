// The editor and the game's files: shipped levels round-trip byte for byte,
// hostile files open without harm, and what the editor outlines is what the
// level tool warns about.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "editor_fixture.h"
#include "game.h"
#include "level_check.h"
#include "level_code.h"
#include "shipped_levels.h"
#include "skip.h"

namespace {

namespace fs = std::filesystem;

// Each shipped level is written only into the scratch shipped folder and opened by its number, so
// the player's copy does not exist yet. Ctrl+S then writes it into the player's folder, and the
// file must equal the shipped bytes, so the writer keeps record order and every field's bytes.
TEST(EditorFiles, ShippedLevelsSaveUnchanged) {
  for (const TShippedLevel& level : ShippedLevels()) {
    SCOPED_TRACE(level.Name());
    const int n = level.number;
    const std::string shipped = FileBytes(level.file);
    ASSERT_FALSE(shipped.empty());
    TEditorFixture f(n, {}, {{n, shipped}});
    f.Frames();
    EXPECT_FALSE(f.editor->Unsaved());
    EXPECT_TRUE(f.ShowsStart("Level " + std::to_string(n) + " (Vorlage: Spiel)  Steine: "));
    f.Chord(Letter('S'));
    EXPECT_EQ(FileBytes(f.LevelPath(n)), shipped);
  }
}

// All but the start text, which is the game's alone: Enter starts nothing in the editor.
TEST(EditorFiles, DrawsTheLevelAsTheGamesStartScreenDoes) {
  // The fixture writes Level3's bytes as shipped level 1, so the editor and the game draw the same
  // bricks.
  const std::string level = FileBytes(fs::path(CV_SOURCE_DIR) / "Level/Level3.dat");
  TEditorFixture f(1, {}, {{1, level}});
  TGame game(f.h.platform, f.images);  // reads the same shipped Level/Level1.dat
  game.Frame();
  const TCanvas& canvas = f.h.platform.Canvas();
  // The game's start-screen frame is the reference picture.
  const std::vector<std::uint8_t> want = canvas.ToRgba();
  const std::string start = "ENTER Druecken zum starten";
  ASSERT_TRUE(f.Shows(start));
  const TTextBitmap& text = f.font->Render(start);
  // The start text's box runs from the canvas centre over the rendered text's width and height,
  // and pixels inside it are not compared.
  const int x0 = canvas.Width() / 2, y0 = canvas.Height() / 2;
  // The canvas is cleared first so that no pixel left over from the game's frame can match by
  // chance.
  f.h.platform.Cls();
  f.editor->DrawLevel();
  EXPECT_FALSE(f.Shows(start));
  const std::vector<std::uint8_t> got = canvas.ToRgba();
  int differ = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const bool in_text = x >= x0 && x < x0 + text.width && y >= y0 && y < y0 + text.height;
      const std::size_t at = (std::size_t(y) * canvas.Width() + x) * 4;
      // ToRgba gives four bytes per pixel, and a pixel counts as different if any of its four
      // bytes differs.
      if (!in_text && !std::equal(&got[at], &got[at] + 4, &want[at])) ++differ;
    }
  EXPECT_EQ(differ, 0);
}

std::vector<fs::path> HostileFiles() {
  std::vector<fs::path> files;
  for (const char* dir : {"fuzz/corpus/level", "fuzz/regressions/fuzz_level_play"})
    for (const auto& e : fs::directory_iterator(fs::path(CV_SOURCE_DIR) / dir))
      if (e.is_regular_file()) files.push_back(e.path());
  // Sorted because directory_iterator gives no fixed order, so each run sees the files in the same
  // order.
  std::sort(files.begin(), files.end());
  return files;
}

// Opened, drawn with the pointer over every brick, play-tested and saved:
// the sanitizer builds are where harm would show.
TEST(EditorFiles, HostileLevelFilesOpenWithTheGamesRules) {
  for (const fs::path& file : HostileFiles()) {
    SCOPED_TRACE(file.string());
    TEditorFixture f(1, {{1, FileBytes(file)}});
    std::vector<TLevelRecord> read;
    // The game's own reader gives the expected result, and non-brick records are removed because
    // the editor lists only bricks.
    ASSERT_TRUE(ReadLevelFile(file.string(), &read));
    std::erase_if(read, [](const TLevelRecord& r) { return !r.IsBrick(); });
    EXPECT_EQ(f.editor->Bricks(), read);
    f.Frames();
    for (const TLevelRecord& b : read) {
      // The pointer rests on each brick for a frame, so the drawing done under the pointer runs
      // for every brick.
      f.h.backend.MoveMouse(b.x, b.y);
      f.Frames();
    }
    f.Key(Letter('P'));
    f.Frames(3);
    f.Key(keys::kEscape);
    f.Chord(Letter('S'), true);
    f.Type("9");
    f.Key(keys::kEnter);
    std::vector<TLevelRecord> saved;
    ASSERT_TRUE(ReadLevelFile(f.LevelPath(9).string(), &saved));
    // The file saved as level 9 reads back as exactly the bricks the game read from the hostile
    // file.
    EXPECT_EQ(saved, read);
    EXPECT_FALSE(f.editor->Finished());
  }
}

// What the built level tool printed, its output before its errors.
std::string LevelTool(const std::vector<std::string>& args, int* status) {
  // Starts the built tool as a child process and waits for it. If it cannot start or be waited on,
  // a non-fatal failure is recorded, an empty string is returned and status is left as it was.
  // Status holds the raw wait status, read with WEXITSTATUS.
  std::string why;
  const auto tool = TChildProcess::Start({.program = CV_BIN_DIR "/leveltool", .args = args}, &why);
  if (!tool || !tool->WaitForExit()) {
    ADD_FAILURE() << "leveltool did not run to its end " << why;
    return {};
  }
  *status = tool->Status();
  return tool->Stdout() + tool->Stderr();
}

// The warning outline's colour somewhere on the canvas.
bool ShowsAnOutline(const TCanvas& canvas) {
  // Scans every pixel and stops at the first one in the outline's orange.
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (canvas.Pixel(x, y) == TRgb{255, 150, 0}) return true;
  return false;
}

TEST(EditorFiles, OutlinesExactlyWhenTheLevelToolWarns) {
  // access with X_OK checks that the tool exists and can be run, and the test is skipped
  // otherwise.
  if (access(CV_BIN_DIR "/leveltool", X_OK) != 0) CV_SKIP("leveltool is not built");
  struct TCase {
    const char* name;
    std::function<void(TEditorFixture&)> script;
    bool warns;
    const char* pointer;  // the warning shown with the pointer on the last brick
  } cases[] = {
      {"fair", [](TEditorFixture& f) { f.Click(300, 200); }, false, nullptr},
      {"overlap",
       [](TEditorFixture& f) {
         f.Click(300, 200);
         f.Key(Letter('G'));
         f.Click(320, 205);
       },
       true, "Stein 2: überlappt Stein 1 bei (304, 200)"},
      {"outside", [](TEditorFixture& f) { f.Click(40, 300); }, true,
       "Stein 1: außerhalb des Spielfelds (x 100..924, y 50..568)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(7);
    f.Frames();
    c.script(f);
    // The pointer goes on the last brick so its warning is drawn, and Ctrl+S saves the level as 7
    // for the tool to read.
    const TLevelRecord& last = f.editor->Bricks().back();
    f.h.backend.MoveMouse(last.x, last.y);
    f.Chord(Letter('S'));
    EXPECT_EQ(ShowsAnOutline(f.h.platform.Canvas()), c.warns);
    if (c.pointer) {
      EXPECT_TRUE(f.Shows(c.pointer)) << testing::PrintToString(f.h.texts.Texts());
    }
    int status = -1;
    const std::string path = f.LevelPath(7).string();
    const std::string check = LevelTool({"check", path}, &status);
    // check exits with 1 when it warns and 0 when it does not, and each case's warns value also
    // decides whether the outline must show.
    EXPECT_EQ(WEXITSTATUS(status), c.warns ? 1 : 0) << check;
    // The expected dump is a header line, then one line per editor brick with its fields separated
    // by spaces, in the editor's order.
    std::string dump = "# x y red green blue faction\n";
    for (const TLevelRecord& b : f.editor->Bricks())
      dump += std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(b.red) + " " +
              std::to_string(b.green) + " " + std::to_string(b.blue) + " " + b.faction + "\n";
    EXPECT_EQ(LevelTool({"dump", path}, &status), dump);
  }
}

// The level tool passes on only a level a player could keep, and links only to an
// address given (or built in).
TEST(EditorFiles, TheLevelToolGivesCodesOfPlayableLevelsOnly) {
  if (access(CV_BIN_DIR "/leveltool", X_OK) != 0) CV_SKIP("leveltool is not built");
  TEditorFixture f;
  const TLevelRecord red{300, 200, 248, 48, 48, "Enemy"};
  // Writes raw bytes into the scratch folder and returns the path for the tool's arguments.
  const auto file = [&f](const std::string& name, const std::string& bytes) {
    std::string path = (f.Dir() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  const std::string good = file("good.dat", LevelBytes({red}));
  struct TCase {
    std::vector<std::string> args;
    int status;
    const char* says;  // in what the tool printed
  } const cases[] = {
      {{"code", file("passwd", "root:x:0:0:root:/root:/bin/bash\n")}, 2, "no Enemy brick"},
      {{"code", file("empty.dat", "")}, 2, "is no playable level"},
      {{"code", file("overlap.dat", LevelBytes({red, {305, 200, 248, 48, 48, "Enemy"}}))},
       2,
       "overlaps"},
      {{"link", file("outside.dat", LevelBytes({{20, 200, 248, 48, 48, "Enemy"}})),
        "https://example.org/cv/"},
       2,
       "outside the playfield"},
      {{"code", good}, 0, "a level code of"},
      {{"link", good, "https://example.org/cv/"}, 0, "https://example.org/cv/#level="},
      {{"link", good, "example.org/cv/"}, 2, "is no http:// or https:// address"},
      {{"link", good, "https://example.org/a b/"}, 2, "is no http:// or https:// address"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    int status = -1;
    const std::string said = LevelTool(c.args, &status);
    EXPECT_EQ(WEXITSTATUS(status), c.status) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }

  int status = -1;
  const std::string link = LevelTool({"link", good}, &status);
  // With no base given, the result depends on the base built into the tool: if there is none, the
  // tool refuses with 2; otherwise the output must begin with that base followed by "#level=".
  if (BuiltShareBase().empty()) {
    EXPECT_EQ(WEXITSTATUS(status), 2) << link;
    EXPECT_NE(link.find("no BASE, and none built in"), std::string::npos) << link;
  } else {
    EXPECT_EQ(link.rfind(BuiltShareBase() + "#level=", 0), 0u) << link;
  }
  // A code in a chat message decodes byte for byte.
  std::string said = LevelTool({"code", good}, &status);
  // The code is the last printed line. The search for the newline starts at size() - 2, which
  // skips the final newline and finds the one before it. For "...\nABC\n" this gives "ABC\n", and
  // the newline is cut off on the next use.
  const std::string code = said.substr(said.rfind('\n', said.size() - 2) + 1);
  const std::string back = (f.Dir() / "back.dat").string();
  // The code is embedded in chat text, with a space before the "!", and decode must still find it
  // and write back.dat with the good level's exact bytes.
  LevelTool({"decode", "Probier mal: " + code.substr(0, code.size() - 1) + " !", back}, &status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileBytes(back), LevelBytes({red}));
}

}  // namespace
