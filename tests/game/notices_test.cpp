// A notice must fit the canvas and still name its file: words wrap, the file
// name stays whole, a long folder gives way in the middle.
#include "notices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "english.h"
#include "game_fixture.h"
#include "player_data.h"
#include "settings_file.h"

namespace {
namespace fs = std::filesystem;

// The fixture's canvas is used so that TextWidth measures lines as they would be drawn.
TEST(NoticesTest, LinesFitTheWidthAndKeepTheFileName) {
  TGameFixture f({});
  TCanvas& canvas = f.h.platform.Canvas();
  // The 200-character folder name cannot fit on one line of kWidth, so FitText has to shorten this
  // path.
  const std::string deep = "/home/a-player/" + std::string(200, 'x') + "/chromavolley";
  struct TCase {
    const char* name;
    std::string text, path;
    std::vector<std::string> lines;  // empty: only the rules below
  };
  const TCase cases[] = {
      {"one line", "Gespeichert:", "/tmp/Level3.dat", {"Gespeichert: /tmp/Level3.dat"}},
      {"no path",
       "Sicherungskopie fehlgeschlagen: Ordner fehlt",
       "",
       {"Sicherungskopie fehlgeschlagen: Ordner fehlt"}},
      {"a path that fits its own line",
       "Fortschritt kann nicht gespeichert werden (nur lesbarer Datenträger), " +
           std::string(40, 'w') + ":",
       "/home/player/.local/share/chromavolley/progress.txt",
       {"Fortschritt kann nicht gespeichert werden (nur lesbarer Datenträger), " +
            std::string(40, 'w') + ":",
        "/home/player/.local/share/chromavolley/progress.txt"}},
      {"long folder",
       "Fortschritt kann nicht gespeichert werden (keine Schreibrechte):",
       deep + "/progress.txt",
       {}},
      {"long text",
       std::string(60, 'a') + " " + std::string(60, 'b') + " " + std::string(60, 'c'),
       "/p.txt",
       {}},
  };
  constexpr int kWidth = 1004;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks below hold for every case; the exact lines are compared only where a case lists
    // them.
    const auto lines = FitText(canvas, c.text, c.path, kWidth);
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines);
    }
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_LE(canvas.TextWidth(line), kWidth) << line;
    if (!c.path.empty()) {
      // name is cut from the last '/' onward, slash included, so the last line must end with the
      // whole "/progress.txt" or "/Level3.dat".
      const std::string name = c.path.substr(c.path.rfind('/'));
      EXPECT_TRUE(lines.back().ends_with(name)) << lines.back();
    }
  }
  // With the text reduced to "x", only the path can give way. The shortened line keeps the start
  // of the folder and marks the cut with "...".
  const auto shortened = FitText(canvas, "x", deep + "/progress.txt", kWidth);
  EXPECT_TRUE(shortened.back().starts_with("/home/a-player/")) << shortened.back();
  EXPECT_NE(shortened.back().find("..."), std::string::npos);
}

// Each error a player can do something about in its own words; the rest by its number.
// Below the field, never over a brick: the newest two, a line each, the second
// counting the rest; the words follow a change of language.
TEST(NoticesTest, TheNewestTwoShowBelowTheFieldInTheLanguageShown) {
  TGameFixture f({});
  TEnglishCatalogue catalogue{TLanguage::kGerman};
  TNotices notices;
  // Each notice is added with a function that builds its text. The text is therefore made again at
  // each Draw, which is how the later language change reaches notices added earlier.
  for (int error : {EACCES, EROFS, ENOSPC})
    notices.Add(
        [error] {
          return Tr("Fortschritt kann nicht gespeichert werden (") + WriteErrorText(error) + "):";
        },
        "/home/p/.local/share/chromavolley/progress.txt", "");
  // draw clears the screen, draws only the notices, and returns the texts the fixture recorded in
  // drawing order.
  const auto draw = [&] {
    f.h.platform.Cls();
    notices.Draw(f.h.platform);
    return f.Texts();
  };
  const std::string path = " /home/p/.local/share/chromavolley/progress.txt";
  // The newest notice comes first, ENOSPC and then EROFS. The second line ends in " (+1)" for the
  // EACCES notice that is not shown.
  EXPECT_EQ(draw(), (std::vector<std::string>{
                        "Fortschritt kann nicht gespeichert werden (Datenträger voll):" + path,
                        "Fortschritt kann nicht gespeichert werden (nur lesbarer Datenträger):" +
                            path + " (+1)"}));
  // The two lines sit 12 and 32 pixels below the field's lowest y, one line each.
  EXPECT_TRUE(f.Shows(f.Texts()[0], 10, float(rules::kFieldMaxY + 12)));
  EXPECT_TRUE(f.Shows(f.Texts()[1], 10, float(rules::kFieldMaxY + 32)));
  const std::string german = f.Texts()[0];
  // After SetLanguage, Tr yields the English words. The expected line is built from the same Tr
  // calls, and the check that it differs from the German line shows a translation took place.
  SetLanguage(TLanguage::kEnglish);
  const std::string english = std::string(Tr("Fortschritt kann nicht gespeichert werden (")) +
                              Tr("Datenträger voll") + "):" + path;
  EXPECT_NE(english, german);
  EXPECT_EQ(draw()[0], english);
}

TEST(NoticesTest, EachWriteErrorGetsItsOwnWords) {
  // Several errno values share one text. EIO has no words of its own and gets the general text
  // with its number.
  const std::pair<int, std::string> cases[] = {
      {EACCES, "keine Schreibrechte"},
      {EPERM, "keine Schreibrechte"},
      {EROFS, "nur lesbarer Datenträger"},
      {ENOSPC, "Datenträger voll"},
      {EDQUOT, "Datenträger voll"},
      {EFBIG, "Datei zu groß (Größengrenze)"},
      {EISDIR, "dort liegt ein Ordner"},
      {ENOTEMPTY, "dort liegt ein Ordner"},
      {EEXIST, "dort liegt ein Ordner"},
      {ENOENT, "Ordner fehlt"},
      {ENOTDIR, "Ordner fehlt"},
      {EIO, "Schreibfehler (errno " + std::to_string(EIO) + ")"},
  };
  // Each error is passed to WriteErrorText alone, and its text must match exactly.
  for (const auto& [error, text] : cases) EXPECT_EQ(WriteErrorText(error), text) << error;
}

// A settings file the game cannot read is kept aside and told, then H writes a new one.
TEST(NoticesTest, DamagedSettingsAreKeptAsideBeforeTheFirstWrite) {
  TGameFixture f({});
  const fs::path folder = fs::current_path() / "data";
  fs::create_directories(folder);
  // The second line holds control bytes and no '=', so the settings cannot be read as they stand.
  const std::string garbage = "assists=on\n\x01\x02 no equals here\n";
  std::ofstream(SettingsPath(folder.string()), std::ios::binary) << garbage;
  ::testing::internal::CaptureStderr();
  f.game = MakePlayersGame(f.h.platform, f.images, TPlayerSetup{folder.string()});
  // stderr is captured while the game is made, so the one-time warning mentioning "kept as" can be
  // checked.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("kept as"), std::string::npos);
  std::string kept;
  // The copy kept beside the settings path must hold the damaged bytes unchanged.
  ASSERT_TRUE(ReadSmallFile(SettingsPath(folder.string()) + ".unreadable", 4096, &kept));
  EXPECT_EQ(kept, garbage);
  f.Frames();
  const auto texts = f.Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.starts_with("Einstellungen waren unlesbar und liegen nun in");
  }));
  // Pressing the assists key makes the game write a settings file again. It must read back with
  // assists "on", so the file the game writes after the damaged one was put aside can be read.
  f.h.backend.PressKey(rules::kAssistsKey);
  f.Frames();
  EXPECT_EQ(ReadSettings(SettingsPath(folder.string())).at("assists"), "on");
}
}  // namespace
