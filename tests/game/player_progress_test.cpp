// The installed game's extras: level sets on the start screen, the choice of
// level with the arrows, and progress kept in the player's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.h"
#include "level_code.h"
#include "level_code_keep.h"
#include "level_proof.h"
#include "level_record.h"
#include "player_data.h"
#include "progress.h"

namespace {
namespace fs = std::filesystem;
// The start key, used both to begin a level and to leave the won screen.
constexpr int kEnter = rules::kStartKey;
// The middle dot U+00B7 that separates the parts of every top line checked below.
const std::string kDot = "\u00b7";

// The game as installed: the player's folder in the scratch folder. Levels
// without bricks are cleared at once, so a level takes one Enter and the
// banner's second.
class TPlayerFixture : public TGameFixture {
 public:
  explicit TPlayerFixture(const Levels& levels = {}) : TGameFixture(levels) {}

  // The player's data folder lies under the fixture's scratch folder dir_, so each test starts
  // with its own empty folder.
  std::string Folder() const { return (dir_ / "data" / "chromavolley").string(); }
  fs::path ProgressPath() const { return fs::path(Folder()) / kProgressFileName; }
  // Assigns a freshly made game reading this folder to game, which is how a new start of the
  // program is imitated. Any file damage is handled again at this point.
  void Restart() { game = MakePlayersGame(h.platform, images, TPlayerSetup{Folder()}); }
  // One key press followed by one frame, so the key has taken effect before the caller checks
  // anything.
  void Press(int key) {
    h.backend.PressKey(key);
    Frames();
  }
  // Enter on the start screen, then frames until the banner has passed;
  // taking_ms passes before the first playing frame.
  void ClearEmptyLevel(std::int32_t taking_ms = 0) {
    // The clear must begin on the start screen; elsewhere Enter could do something other than
    // start the level.
    ASSERT_EQ(game->iGameState, TGameState::kStartScreen);
    Press(kEnter);
    // The clock moves on by taking_ms before the first playing frame, so that time counts toward
    // the level's time.
    h.backend.Advance(taking_ms);
    Frames();  // the first playing frame finds no enemy
    ASSERT_EQ(game->iLevelCleared, 1);
    // Setting the clock 1 ms past the cleared time plus rules::kLevelClearedDelay ends the
    // banner's wait, so the next frame moves to kNextLevel.
    h.backend.SetClock(game->iLevelClearedTime + rules::kLevelClearedDelay + 1);
    Frames();
    ASSERT_EQ(game->iGameState, TGameState::kNextLevel);
  }
  // Reads at most 4096 bytes of the progress file and parses them. Any problem the parser reports
  // fails the test, so callers compare only clean files.
  TProgress ReadProgressFile() const {
    std::string text, problem;
    EXPECT_TRUE(ReadSmallFile(ProgressPath().string(), 4096, &text));
    TProgress progress = ParseProgress(text, &problem);
    EXPECT_EQ(problem, "");
    return progress;
  }
  // Returns the first drawn text holding " · Level ", or an empty string when none is shown.
  std::string TopLine() const {
    for (const std::string& text : Texts())
      if (text.find(" " + kDot + " Level ") != std::string::npos) return text;
    return "";
  }
};

TEST(PlayerProgressTest, WrittenOnTheLevelChangeReadAtStartAndChosenWithTheArrows) {
  // Only level 2 is given a brick, so level 1 has none and is cleared at the first playing frame.
  TPlayerFixture f({{2, {Enemy(300, 200, 248, 48, 48)}}});
  f.Restart();
  f.Frames();
  EXPECT_EQ(f.TopLine(), "Spiel " + kDot + " Level 1 von 12 " + kDot + " Tab Eigene Level");
  f.ClearEmptyLevel();
  // Right after the level change, only the set and the level the player started from are written;
  // reached and the best times are still empty.
  EXPECT_EQ(f.ReadProgressFile(), (TProgress{{{"spiel", {}}}, "spiel", 1, {}, {}}))
      << "where the player started is kept before play, nothing written in play";
  f.Frames();
  EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
  // One frame later the clear is kept: reached rises to 2, and level 1's best time is 1 s.
  EXPECT_EQ(f.ReadProgressFile(), (TProgress{{{"spiel", {2, {{1, 1}}}}}, "spiel", 2, {}, {}}));

  f.Restart();  // a new start of the program goes on where the player was
  f.Frames();
  EXPECT_EQ(f.game->iLevel, 2);
  EXPECT_EQ(f.Enemies(), 1);
  // Once a second level has been reached, the top line adds the arrow hint.
  EXPECT_EQ(f.TopLine(), "Spiel " + kDot + " Level 2 von 12 " + kDot + " <-/-> Level " + kDot +
                             " Tab Eigene Level");
  // Left goes down to 1, Right up to the highest level reached; each shows its bricks.
  const std::pair<int, int> steps[] = {
      {keys::kLeft, 1}, {keys::kLeft, 1}, {keys::kRight, 2}, {keys::kRight, 2}, {keys::kLeft, 1}};
  for (const auto& [key, level] : steps) {
    f.Press(key);
    EXPECT_EQ(f.game->iLevel, level);
    EXPECT_EQ(f.Enemies(), level == 2 ? 1 : 0);
  }
  // Level 1, chosen last, shows the 1 s kept for it.
  EXPECT_NE(f.TopLine().find(" Bestzeit 1 s "), std::string::npos) << f.TopLine();
  f.Press(kEnter);
  EXPECT_EQ(f.game->iGameState, TGameState::kPlaying) << "the chosen level starts";
  // Starting a level chosen with the arrows makes it the last level kept.
  EXPECT_EQ(f.ReadProgressFile().last_level, 1);
}

// In each case the starting level is last, capped at reached. A set that is not installed falls
// back to Spiel level 1, and a set with nothing reached starts at its first level.
TEST(PlayerProgressTest, ResumesWithinWhatTheSetsHoldAndTheirProgressReached) {
  struct TCase {
    const char* lines;  // after the header
    std::string top;    // how the top line starts
  };
  const TCase cases[] = {
      {"spiel reached 4\nlast spiel 3\n", "Spiel " + kDot + " Level 3 von 12"},
      {"spiel reached 4\nlast spiel 9\n", "Spiel " + kDot + " Level 4 von 12"},
      {"last profi 3\n", "Spiel " + kDot + " Level 1 von 12"},  // no Profi set installed here
      {"last spiel 5\n", "Spiel " + kDot + " Level 1 von 12"},
      // The own levels 2, 4 and 6 are here.
      {"eigene reached 4\nlast eigene 4\n", "Eigene Level " + kDot + " Level 4 (2 von 3)"},
      {"eigene reached 4\nlast eigene 6\n", "Eigene Level " + kDot + " Level 4 (2 von 3)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.lines);
    TPlayerFixture f;
    fs::create_directories(fs::path(f.Folder()) / "Level");
    for (int n : {2, 4, 6})
      ASSERT_EQ(WriteLevelFile(f.Folder() + "/" + LevelFileName(n), {}), TLevelWrite::kWritten);
    // The header is version 2, followed by the case's lines.
    std::ofstream(f.ProgressPath()) << "chromavolley-progress 2\n" << c.lines;
    f.Restart();
    f.Frames();
    EXPECT_TRUE(f.TopLine().starts_with(c.top + " ")) << f.TopLine();
  }
}

// Tab comes back to the level the player left a set at, within what it reached.
TEST(PlayerProgressTest, TabOpensTheLevelLastShownInEachSet) {
  TPlayerFixture f;
  fs::create_directories(fs::path(f.Folder()) / "Level");
  for (int n : {2, 4, 6})
    ASSERT_EQ(WriteLevelFile(f.Folder() + "/" + LevelFileName(n), {}), TLevelWrite::kWritten);
  // Spiel has reached 5 and the own set 6, so the arrows can move in both sets.
  std::ofstream(f.ProgressPath()) << "chromavolley-progress 2\nspiel reached 5\neigene reached 6\n";
  f.Restart();
  // Two Rights take Spiel to level 3. Tab then opens the own set at its first level, 2, because no
  // own level has been shown yet.
  f.Press(keys::kRight);
  f.Press(keys::kRight);
  f.Press(keys::kTab);
  EXPECT_TRUE(f.TopLine().starts_with("Eigene Level " + kDot + " Level 2 (1 von 3)"))
      << f.TopLine();
  // Right moves to own level 4. Each Tab then returns to the level last shown in the other set:
  // Spiel 3, then own 4.
  f.Press(keys::kRight);
  f.Press(keys::kTab);
  EXPECT_TRUE(f.TopLine().starts_with("Spiel " + kDot + " Level 3 von 12")) << f.TopLine();
  f.Press(keys::kTab);
  EXPECT_TRUE(f.TopLine().starts_with("Eigene Level " + kDot + " Level 4 (2 von 3)"))
      << f.TopLine();
}

// A file the game cannot read is kept aside, one it must not write is left
// alone; either is told once on stderr and on the start screen. Lines it can
// read are played with.
TEST(PlayerProgressTest, HostileFilesAreKeptAsideLeftAloneOrClamped) {
  // kUsed: the file is read and played with. kAside: it is moved to ".unreadable". kLeft: it is
  // neither moved nor written.
  enum TFate { kUsed, kAside, kLeft };
  struct TCase {
    const char* name;
    std::string text;
    int highest;  // reachable with Right
    bool warned;
    TFate fate;
  };
  // A missing file warns of nothing, while an existing empty file is put aside. Numbers beyond the
  // set's 12 levels are capped at 12 with a warning. The newer version's file is left untouched
  // and its reached is ignored.
  const TCase cases[] = {
      {"missing", "", 1, false, kUsed},
      {"clean", "chromavolley-progress 2\nspiel reached 4\nspiel best 1 30\n", 4, false, kUsed},
      {"the first version", "chromavolley-progress 1\nspiel reached 4\n", 4, false, kUsed},
      {"empty", "", 1, true, kAside},
      {"cut short", "chromavolley-progress 2\nspiel reached 3\nspiel be", 3, true, kAside},
      {"newer", "chromavolley-progress 4\nspiel reached 5\n", 1, true, kLeft},
      {"garbage", std::string("\x7f\x45LF\0\xff\n", 7) + "spiel reached 5\n", 1, true, kAside},
      {"beyond the set", "chromavolley-progress 2\nspiel reached 13\nspiel best 40 9\n", 12, true,
       kUsed},
      {"huge numbers",
       "chromavolley-progress 2\nspiel reached 99999999999999\nspiel best 1 -2147483649\n", 12,
       true, kUsed},
      {"bad words", "chromavolley-progress 2\nspiel reached -3\nSpiel reached 5\nx\n", 1, true,
       kUsed},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPlayerFixture f;
    const fs::path aside = f.ProgressPath().string() + ".unreadable";
    // Only the "missing" case writes no file at all.
    if (std::string(c.name) != "missing") {
      fs::create_directories(f.Folder());
      std::ofstream(f.ProgressPath(), std::ios::binary) << c.text;
    }
    ::testing::internal::CaptureStderr();
    f.Restart();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // However many lines are bad, the warning takes exactly one line on stderr.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.warned ? 1 : 0) << err;
    EXPECT_EQ(fs::exists(aside), c.fate == kAside);
    if (c.fate == kAside) {
      std::string kept;
      ASSERT_TRUE(ReadSmallFile(aside.string(), 4096, &kept));
      EXPECT_EQ(kept, c.text);
      // After the move, no progress file remains until play writes a new one.
      EXPECT_FALSE(fs::exists(f.ProgressPath()));
    }
    f.Frames();
    const auto texts = f.Texts();
    const bool told = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
      return t.find("Fortschritt") != std::string::npos;
    });
    EXPECT_EQ(told, c.fate != kUsed);
    // Fifteen Rights go past any set's 12 levels, so the level stops at the highest one that can
    // be reached.
    for (int i = 0; i < 15; ++i) f.Press(keys::kRight);
    EXPECT_EQ(f.game->iLevel, c.highest);
    // Clearing a level and drawing one more frame makes the game write its progress, so the file
    // must exist in every case.
    f.ClearEmptyLevel();
    f.Frames();
    std::string now;
    EXPECT_TRUE(ReadSmallFile(f.ProgressPath().string(), 4096, &now)) << "play goes on keeping";
    if (c.fate == kLeft) {
      EXPECT_EQ(now, c.text) << "a newer version's file is never written";
    }
    // The copy put aside is not removed or overwritten by the later write.
    EXPECT_EQ(fs::exists(aside), c.fate == kAside) << "the kept copy stays";
  }
}

TEST(PlayerProgressTest, ASecondDamagedFileIsKeptBesideTheFirst) {
  TPlayerFixture f;
  fs::create_directories(f.Folder());
  for (const char* text : {"first", "second"}) {
    // Each pass writes unreadable text and restarts. The second copy put aside must not replace
    // the first, so both are found under names starting with "progress.txt.unreadable".
    std::ofstream(f.ProgressPath()) << text;
    ::testing::internal::CaptureStderr();
    f.Restart();
    ::testing::internal::GetCapturedStderr();
  }
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(f.Folder())) {
    std::string text;
    if (entry.path().filename().string().starts_with("progress.txt.unreadable") &&
        ReadSmallFile(entry.path().string(), 64, &text))
      kept.push_back(text);
  }
  // directory_iterator gives no order, so the texts are sorted before being compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

// An earlier level played again lowers neither the level reached nor the best time.
TEST(PlayerProgressTest, OnlyAFasterClearReplacesTheBestTimeAndNoneLowersTheLevelReached) {
  TPlayerFixture f;
  fs::create_directories(f.Folder());
  // Level 5 is reached, and level 1 has a best time of 5 s.
  std::ofstream(f.ProgressPath()) << "chromavolley-progress 2\nspiel reached 5\nspiel best 1 5\n";
  f.Restart();
  f.Press(keys::kLeft);
  f.ClearEmptyLevel();  // 1 s taken, as the countdown showed 59
  f.Frames();
  // A 1 s clear beats 5 s, so it replaces the best time. reached stays 5, although only level 1
  // was played.
  EXPECT_EQ(f.ReadProgressFile().sets.at("spiel"), (TSetProgress{5, {{1, 1}}}));
  f.Press(keys::kLeft);
  // This clear takes 20000 ms more than the first.
  f.ClearEmptyLevel(20000);  // 21 s taken
  f.Frames();
  // The slower clear changes nothing: the best stays 1 s and reached stays 5.
  EXPECT_EQ(f.ReadProgressFile().sets.at("spiel"), (TSetProgress{5, {{1, 1}}}));
  f.Press(keys::kLeft);
  EXPECT_NE(f.TopLine().find(" Bestzeit 1 s "), std::string::npos) << f.TopLine();
  // Six Rights from level 1 stop at 5, the level reached.
  for (int i = 0; i < 6; ++i) f.Press(keys::kRight);
  EXPECT_TRUE(f.TopLine().starts_with("Spiel " + kDot + " Level 5 von 12 ")) << f.TopLine();
}

// A kept result shows at its level as the time taken, within the countdown;
// the first version's seconds left are read as the time taken.
TEST(PlayerProgressTest, TheTopLineShowsTheBestTimeWithinTheCountdown) {
  struct TCase {
    const char* name;
    int version;
    const char* lines;  // after the header
    int level;
    const char* shown;
    bool warned;
  };
  // In version 1 the kept number is seconds left and is read as 60 - 41 = 19 s taken. Values
  // outside the countdown are clamped, to 60 s and 0 s, with a warning.
  const TCase cases[] = {
      {"the set's last level", 2, "spiel reached 12\nspiel best 12 41\n", 12, "Bestzeit 41 s",
       false},
      {"seconds left of old", 1, "spiel reached 12\nspiel best 12 41\n", 12, "Bestzeit 19 s",
       false},
      {"past the countdown", 2, "spiel reached 2\nspiel best 2 99999\n", 2, "Bestzeit 60 s", true},
      {"below zero", 2, "spiel reached 2\nspiel best 2 -5\n", 2, "Bestzeit 0 s", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPlayerFixture f;
    fs::create_directories(f.Folder());
    std::ofstream(f.ProgressPath()) << "chromavolley-progress " << c.version << "\n" << c.lines;
    ::testing::internal::CaptureStderr();
    f.Restart();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.warned ? 1 : 0) << err;
    // Pressing Right c.level - 1 times from level 1 lands on the case's level.
    for (int level = 1; level < c.level; ++level) f.Press(keys::kRight);
    ASSERT_EQ(f.game->iLevel, c.level);
    EXPECT_NE(f.TopLine().find(" " + std::string(c.shown) + " "), std::string::npos) << f.TopLine();
  }
}

// The editor (another tab, another program) saves while the game runs: Tab finds its level.
TEST(PlayerProgressTest, TabFindsOwnLevelsSavedWhileTheGameRuns) {
  TPlayerFixture f;
  f.Restart();
  // Two Tabs with no own levels leave the set unchanged and show the hint instead.
  f.Press(keys::kTab);
  f.Press(keys::kTab);
  ASSERT_NE(f.game->CurrentSet().name, "Eigene Level") << "none yet: the hint shows";
  fs::create_directories(fs::path(f.Folder()) / "Level");
  // Written after the game started, the file is still found by the next Tab, so the own set's
  // files are looked up again when Tab is pressed.
  ASSERT_EQ(WriteLevelFile(f.Folder() + "/" + LevelFileName(4), {}), TLevelWrite::kWritten);
  f.Press(keys::kTab);
  EXPECT_EQ(f.game->CurrentSet().name, "Eigene Level");
  EXPECT_EQ(f.game->CurrentSet().files,
            (std::vector<std::string>{f.Folder() + "/" + LevelFileName(4)}));
}

TEST(PlayerProgressTest, OwnSetSkipsGapsAndEndsWithTheWonScreen) {
  TPlayerFixture f;
  fs::create_directories(fs::path(f.Folder()) / "Level");
  // 10 after 2: by number, not by name.
  for (int n : {10, 2})
    ASSERT_EQ(WriteLevelFile(f.Folder() + "/" + LevelFileName(n), {}), TLevelWrite::kWritten);
  // A file with a name of another form is not listed, so the set holds only levels 2 and 10.
  std::ofstream(fs::path(f.Folder()) / "Level" / "Level07.dat") << "not a level name of ours";
  f.Restart();
  f.Press(keys::kTab);
  EXPECT_EQ(f.game->CurrentSet().name, "Eigene Level");
  EXPECT_EQ(f.game->CurrentSet().files,
            (std::vector<std::string>{f.Folder() + "/" + LevelFileName(2),
                                      f.Folder() + "/" + LevelFileName(10)}));
  // The top line shows the level's own number, 2, and its place in the set, 1 of 2.
  EXPECT_EQ(f.TopLine(), "Eigene Level " + kDot + " Level 2 (1 von 2) " + kDot + " Tab Spiel");
  f.ClearEmptyLevel();
  f.Frames();
  EXPECT_EQ(f.game->iLevel, 2);
  f.ClearEmptyLevel();
  f.Frames();
  // Clearing the last own level leads to the won screen instead of a start screen.
  EXPECT_TRUE(f.game->WonAllLevels());
  EXPECT_TRUE(f.Shows("Spiel gewonnen. GL\u00dcCKWUNSCH", 512, 384));
  // The progress is keyed by the files' numbers: reached is 10, and there are best times for 2 and
  // 10.
  EXPECT_EQ(f.ReadProgressFile().sets.at("eigene"), (TSetProgress{10, {{2, 1}, {10, 1}}}))
      << "by the files' numbers";
  f.Press(kEnter);
  EXPECT_EQ(f.game->iLevel, 1);
  // Enter on the won screen starts the same set over at its first level.
  EXPECT_EQ(f.game->CurrentSet().name, "Eigene Level") << "the won screen starts the set over";
  f.Press(keys::kTab);
  EXPECT_EQ(f.game->CurrentSet().name, "Spiel");
}

TEST(PlayerProgressTest, TabWithoutOwnLevelsSaysHowToMakeSomeAndStays) {
  TPlayerFixture f;
  f.Restart();
  // Right first, so the Tab is pressed away from level 1; the set still stays Spiel.
  f.Press(keys::kRight);
  f.Press(keys::kTab);
  EXPECT_EQ(f.game->CurrentSet().name, "Spiel");
  const std::vector<std::string> texts = f.Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.find("chromavolley-editor") != std::string::npos;
  }));
  f.Press(keys::kTab);
  // The second Tab removes the hint and leaves only these three texts.
  EXPECT_EQ(f.Texts().size(), 3u) << "the start text, the help's hint and the top line only";
}

TEST(PlayerProgressTest, AFolderThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
  TPlayerFixture f;
  fs::create_directories(fs::path(f.Folder()).parent_path());
  // A plain file where the player's folder should be makes every progress write fail.
  std::ofstream(f.Folder()) << "a file in the folder's place";
  f.Restart();
  ::testing::internal::CaptureStderr();
  for (int level = 1; level <= 3; ++level) {
    f.ClearEmptyLevel();
    f.Frames();
    const auto texts = f.Texts();
    // Only the start screen after the first failed write shows the notice; the later clears do not
    // repeat it.
    EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                          [](const std::string& t) {
                            return t.starts_with(
                                "Fortschritt kann nicht gespeichert werden (Ordner fehlt):");
                          }),
              level == 1)
        << "told on the next screen, with the file, until play starts again";
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  // stderr gets one line for all three failed writes, and it carries the system's own message.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
  // Three cleared levels lead to level 4, so play goes on even though no write succeeds.
  EXPECT_EQ(f.game->iLevel, 4);
  EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
}
}  // namespace

// Ctrl+V on the own levels' screen keeps the clipboard's code, byte for byte,
// as the next own level and shows it; elsewhere, or with no code, nothing is written.
TEST(PlayerProgressTest, CtrlVKeepsAPastedLevelCodeAsTheNextOwnLevel) {
  TPlayerFixture f;
  f.Restart();
  const fs::path own = fs::path(f.Folder()) / "Level";
  auto read_bytes = [](const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadSmallFile(path.string(), 4096, &bytes)) << path;
    return bytes;
  };
  // Holding Control around the paste key makes the game see Ctrl+V, with the clipboard set just
  // before. One frame then handles it.
  auto paste = [&](const std::string& clipboard) {
    f.h.backend.SetClipboardText(clipboard);
    f.h.backend.KeyDown(keys::kControl);
    f.h.backend.PressKey(rules::kPasteKey);
    f.h.backend.KeyUp(keys::kControl);
    f.Frames();
  };
  // Reading stops at the bad length: the file holds more than its brick.
  const std::string file =
      LevelFileBytes({Enemy(300, 200, 248, 48, 48)}) + std::string(4, '\xff') + "rest";
  std::string code;
  ASSERT_EQ(EncodeLevelCode(file, &code), TLevelCodeError::kNone);
  paste(code);
  // In the Spiel set a paste writes nothing, not even the Level folder.
  EXPECT_FALSE(fs::exists(own)) << "the Spiel set takes no code";

  f.Press(keys::kTab);  // no own levels yet: the hint
  // The code is taken out of a link wrapped in spaces and a newline, and is kept as own level 1.
  paste("  " + LevelLink("https://example.org/cv/", code) + "\n");
  EXPECT_EQ(read_bytes(own / "Level1.dat"), file);
  EXPECT_EQ(f.game->CurrentSet().name, "Eigene Level");
  EXPECT_EQ(f.game->iLevel, 1);
  EXPECT_EQ(f.Enemies(), 1);
  EXPECT_TRUE(f.Shows("Eingefügt als eigenes Level 1", 10, 580));

  // An empty Level7.dat makes 7 the highest number, so the next code goes to 8. The set then lists
  // 1, 7 and 8, which puts level 8 at place 3 of 3.
  std::ofstream(own / "Level7.dat") << "";
  const std::string other = LevelFileBytes({Enemy(500, 200, 248, 48, 48)});
  std::string other_code;
  ASSERT_EQ(EncodeLevelCode(other, &other_code), TLevelCodeError::kNone);
  paste("Probier das: " + other_code + " !");
  EXPECT_EQ(read_bytes(own / "Level8.dat"), other) << "after the highest, not into a gap";
  EXPECT_EQ(f.game->iLevel, 3);
  EXPECT_EQ(f.TopLine(), "Eigene Level " + kDot + " Level 8 (3 von 3) " + kDot + " Tab Spiel");

  // The same bytes as Level1.dat make no new file; the game moves to that level instead.
  paste(code);  // the same level again: no copy, the one kept before shows
  EXPECT_FALSE(fs::exists(own / "Level9.dat"));
  EXPECT_TRUE(f.Shows("Schon dein eigenes Level 1", 10, 580));
  EXPECT_EQ(f.game->iLevel, 1);

  // Half a code, a code with extra characters, and an empty clipboard are each refused, and the
  // folder keeps its three files.
  for (const std::string& hostile : {code.substr(0, code.size() / 2), code + "AAAA", std::string()})
    paste(hostile);
  EXPECT_EQ(std::distance(fs::directory_iterator(own), fs::directory_iterator()), 3);
  const std::vector<std::string> texts = f.Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.rfind("Kein Level eingefügt: ", 0) == 0;
  }));

  // 9999 is the last number a set lists: it is taken, then no code is kept.
  auto code_of = [](const std::string& level) {
    std::string c;
    EXPECT_EQ(EncodeLevelCode(level, &c), TLevelCodeError::kNone);
    return c;
  };
  const std::string last = LevelFileBytes({Enemy(700, 200, 248, 48, 48)});
  // An empty Level9998.dat makes 9999 the next number; after that no higher number is used.
  std::ofstream(own / "Level9998.dat") << "";
  paste(code_of(last));
  EXPECT_EQ(read_bytes(own / "Level9999.dat"), last);
  EXPECT_TRUE(f.Shows("Eingefügt als eigenes Level 9999", 10, 580));
  paste(code_of(LevelFileBytes({Enemy(300, 300, 248, 48, 48)})));
  EXPECT_FALSE(fs::exists(own / "Level10000.dat"));
  // PrintToString puts every drawn text in the failure message.
  EXPECT_TRUE(f.Shows("Kein Level eingefügt: keine freie Levelnummer mehr", 10, 580))
      << testing::PrintToString(f.Texts());
}

// A level link's level plays first as a set of its own; S keeps it, byte for
// byte, as the next own level, and its progress is never written.
TEST(PlayerProgressTest, ALinkedLevelPlaysFirstAndSKeepsItAsTheNextOwnLevel) {
  TPlayerFixture f;
  const fs::path own = fs::path(f.Folder()) / "Level";
  fs::create_directories(own);
  // An existing own Level2.dat makes 3 the number a kept linked level gets.
  std::ofstream(own / "Level2.dat") << "";
  // One extra byte follows the brick; it must survive the keep byte for byte.
  const std::string file = LevelFileBytes({Enemy(300, 200, 248, 48, 48)}) + "\x01";  // cut after
  // The linked file lies outside the player's folder.
  const fs::path linked = fs::path(f.Folder()).parent_path() / "linked.dat";
  std::ofstream(linked, std::ios::binary) << file;
  TPlayerSetup setup;
  setup.folder = f.Folder();
  setup.linked_level = linked.string();
  f.game = MakePlayersGame(f.h.platform, f.images, setup);
  f.Frames();
  // The linked level opens as a set of its own, one level long, with its offer line at y 28.
  EXPECT_EQ(f.TopLine(), "Geteiltes Level " + kDot + " Level 1 von 1 " + kDot + " Tab Spiel");
  EXPECT_EQ(f.Enemies(), 1);
  EXPECT_TRUE(f.Shows("S behält dieses Level als eigenes Level", 10, 28));

  // S keeps the linked level as own level 3 and removes the offer line.
  f.Press(rules::kKeepLinkedKey);
  f.Frames();
  std::string kept;
  EXPECT_TRUE(ReadSmallFile((own / "Level3.dat").string(), 4096, &kept));
  EXPECT_EQ(kept, file);
  EXPECT_TRUE(f.Shows("Behalten als eigenes Level 3", 10, 580));
  EXPECT_FALSE(f.Shows("S behält dieses Level als eigenes Level", 10, 28));
  // A second S keeps no other copy, and the linked set stays current.
  f.Press(rules::kKeepLinkedKey);
  EXPECT_FALSE(fs::exists(own / "Level4.dat")) << "kept once";
  EXPECT_EQ(f.game->CurrentSet().name, "Geteiltes Level");

  // Destroying the only brick lets the first playing frame find no enemy, as ClearEmptyLevel
  // expects.
  f.game->field.tlBrickList.ToVector()[0]->Destroy();  // cleared at the first playing frame
  f.ClearEmptyLevel();
  f.Frames();
  EXPECT_TRUE(f.game->WonAllLevels());
  // Winning the linked set leaves no entry for it in the progress file.
  EXPECT_EQ(f.ReadProgressFile().sets.count(kLinkedSetKey), 0u);
  f.Press(kEnter);
  // Up to four Tabs are allowed to reach the own set, which now holds Level2 and Level3.
  for (int i = 0; i < 4 && f.game->CurrentSet().name != "Eigene Level"; ++i) f.Press(keys::kTab);
  EXPECT_EQ(f.game->CurrentSet().name, "Eigene Level");
  EXPECT_EQ(f.game->CurrentSet().Size(), 2);

  // The same link opened again: S finds the level kept already and keeps no copy.
  f.game = MakePlayersGame(f.h.platform, f.images, setup);
  f.Frames();
  f.Press(rules::kKeepLinkedKey);
  EXPECT_TRUE(f.Shows("Schon dein eigenes Level 3", 10, 580));
  EXPECT_FALSE(f.Shows("S behält dieses Level als eigenes Level", 10, 28));
  EXPECT_FALSE(fs::exists(own / "Level4.dat"));

  // A refused link is told on the start screen of the game as it starts without one.
  setup.linked_level.clear();
  // With no linked level but a link error, the game starts on an ordinary set and shows the
  // refusal with the start screen.
  setup.link_error = TLevelCodeError::kChecksum;
  f.game = MakePlayersGame(f.h.platform, f.images, setup);
  f.Frames();
  EXPECT_NE(f.game->CurrentSet().name, "Geteiltes Level");
  EXPECT_TRUE(f.Shows("Level-Link abgelehnt: der Code ist beschädigt", 10, 580));
  // A link's own words, not the clipboard's.
  setup.link_error = TLevelCodeError::kEmpty;
  f.game = MakePlayersGame(f.h.platform, f.images, setup);
  f.Frames();
  EXPECT_TRUE(f.Shows("Level-Link abgelehnt: der Link enthält keinen Level-Code", 10, 580));
}

// On a touch screen the offer's line is a key of its own, S, as long as the offer shows; a
// tap anywhere else still starts the level.
TEST(PlayerProgressTest, OnATouchScreenTheLinkedLevelsOfferLineIsItsKey) {
  TPlayerFixture f;
  // touch_first makes the game draw its touch wording and touch layouts.
  f.h.backend.touch_first = true;
  fs::create_directories(f.Folder());
  const fs::path linked = fs::path(f.Folder()).parent_path() / "linked.dat";
  std::ofstream(linked, std::ios::binary) << LevelFileBytes({Enemy(300, 200, 248, 48, 48)});
  TPlayerSetup setup;
  setup.folder = f.Folder();
  setup.linked_level = linked.string();
  f.game = MakePlayersGame(f.h.platform, f.images, setup);
  f.Frames();
  EXPECT_TRUE(f.Shows("Hier tippen: dieses Level als eigenes Level behalten", 10, 28));
  const TTouchLayout offered = f.h.backend.TouchLayouts().back();
  // A tap anywhere else sends the start key. The single key box covers the offer line from y 28 to
  // at least y 44, more than 300 pixels wide.
  EXPECT_EQ(offered.tap_key, rules::kStartKey);
  ASSERT_EQ(offered.keys.size(), 1u);
  const TTouchKey box = offered.keys[0];
  EXPECT_EQ(box.key, rules::kKeepLinkedKey);
  EXPECT_TRUE(box.x <= 10 && box.y <= 28 && box.y + box.h >= 44 && box.w > 300) << box.w;

  // Pressing S does what a tap on the box does: it writes own level 1 and leaves the game on the
  // start screen.
  f.Press(rules::kKeepLinkedKey);
  EXPECT_TRUE(fs::exists(fs::path(f.Folder()) / "Level" / "Level1.dat"));
  EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
  // Once the level is kept, the layout holds no key box.
  EXPECT_TRUE(f.h.backend.TouchLayouts().back().keys.empty()) << "kept: the line is no key";
}

// The daily level and the endless run: the sets made by the generator, on a
// date the test sets.
class TGeneratedFixture : public TPlayerFixture {
 public:
  // A fixed local date makes the daily level's seed known to the tests.
  TGeneratedFixture() { h.backend.SetLocalDate({2026, 12, 20}); }
  // The real generator unless a test hands its own.
  void Restart(const std::function<std::vector<TLevelRecord>(std::uint64_t, int)>& generate = {}) {
    TPlayerSetup setup{Folder()};
    // The default generator wraps GenerateLevel and keeps only the bricks; a test's own function
    // replaces it.
    setup.generate_level = generate ? generate : [this](std::uint64_t seed, int difficulty) {
      return GenerateLevel(images, seed, difficulty).bricks;
    };
    game = MakePlayersGame(h.platform, images, setup);
    Frames();
  }
  void TabTo(const std::string& name) {
    // At most six Tabs are pressed to find the named set, so a set that never comes fails the
    // assert instead of looping forever.
    for (int n = 0; n < 6 && game->CurrentSet().name != name; ++n) Press(keys::kTab);
    ASSERT_EQ(game->CurrentSet().name, name);
  }
  std::string LevelShown() const {
    std::string bytes;
    // Reads the current level's file, indexed by iLevel - 1, up to 1 MiB.
    EXPECT_TRUE(
        ReadSmallFile(game->CurrentSet().files[std::size_t(game->iLevel - 1)], 1 << 20, &bytes));
    return bytes;
  }
  std::string LineWith(const std::string& part) const {
    for (const std::string& text : Texts())
      if (text.find(part) != std::string::npos) return text;
    return "";
  }
  // Clears the one level of the daily set, taking_ms into play, and comes back to its start screen.
  void ClearDaily(std::int32_t taking_ms) {
    // The daily set holds one level, so the frame after the clear shows the won screen, and Enter
    // returns to its start screen.
    ClearEmptyLevel(taking_ms);
    Frames();
    ASSERT_TRUE(Shows("Spiel gewonnen. GL\u00dcCKWUNSCH", 512, 384)) << "a set of one level";
    Press(kEnter);
    ASSERT_EQ(game->iGameState, TGameState::kStartScreen);
    Frames();
  }
};

// Levels without bricks (cleared at once), with every seed and difficulty asked.
struct TEmptyLevels {
  std::vector<std::pair<std::uint64_t, int>> asked;
  bool lose_next = false;  // the next level has a brick below the field
  std::function<std::vector<TLevelRecord>(std::uint64_t, int)> Generator() {
    return [this](std::uint64_t seed, int difficulty) {
      asked.emplace_back(seed, difficulty);
      // With lose_next false each level has no bricks. Otherwise the level gets one brick at y
      // 800, which the comment above places below the field.
      if (!lose_next) return std::vector<TLevelRecord>{};
      return std::vector<TLevelRecord>{Enemy(300, 800, 248, 48, 48)};
    };
  }
};

TEST(GeneratedSetsTest, TheDailyLevelIsTheDatesOnEveryStartAndAnotherTheNextDay) {
  TGeneratedFixture f;
  f.Restart();
  f.TabTo("Tageslevel");
  EXPECT_EQ(f.LineWith("Tageslevel 2026-12-20"), "Tageslevel 2026-12-20 " + kDot + " Tab Endlos")
      << "not cleared yet: no result, no days in a row";
  const std::string today = f.LevelShown();
  // The level shown must equal the generator's level for seed 20261220 at kDailyDifficulty.
  EXPECT_EQ(today, LevelFileBytes(GenerateLevel(f.images, 20261220, kDailyDifficulty).bricks))
      << "the date's digits are the seed";
  EXPECT_GT(f.Enemies(), 0);
  EXPECT_TRUE(f.Shows("S beh\u00e4lt dieses Level als eigenes Level", 10, 28));

  f.Restart();
  f.TabTo("Tageslevel");
  // A new game on the same date shows the same bytes.
  EXPECT_EQ(f.LevelShown(), today) << "the same date, the same level";

  f.h.backend.SetLocalDate({2026, 12, 21});
  // Two frames on the start screen after the date changes are enough for the new day's level to be
  // shown.
  f.Frames(2);  // midnight passed on the start screen
  EXPECT_EQ(f.LevelShown(),
            LevelFileBytes(GenerateLevel(f.images, 20261221, kDailyDifficulty).bricks));
  EXPECT_NE(f.LevelShown(), today);
  EXPECT_NE(f.LineWith("Tageslevel 2026-12-21"), "");

  // S keeps it as an own level; the daily set stays on the screen.
  f.Press(rules::kKeepLinkedKey);
  f.Frames();
  std::string kept;
  ASSERT_TRUE(
      ReadSmallFile((fs::path(f.Folder()) / "Level" / "Level1.dat").string(), 1 << 20, &kept))
      << testing::PrintToString(f.Texts());
  EXPECT_EQ(kept, f.LevelShown()) << testing::PrintToString(f.Texts());
  EXPECT_EQ(f.game->CurrentSet().name, "Tageslevel");
  EXPECT_NE(f.LineWith("Behalten als eigenes Level 1"), "");
  EXPECT_NE(f.LineWith("Tab Endlos"), "");
  f.Press(keys::kTab);
  // From the daily set, Tab goes to Endlos and then to the own levels.
  f.Press(keys::kTab);
  EXPECT_EQ(f.game->CurrentSet().name, "Eigene Level") << "the generated sets go before the own";
}

TEST(GeneratedSetsTest, TheDaysFirstClearIsKeptAndCountsTheDaysInARow) {
  TGeneratedFixture f;
  TEmptyLevels levels;
  f.Restart(levels.Generator());
  f.TabTo("Tageslevel");
  // Reaching the daily set asks the generator once, with the date as seed and difficulty 3.
  ASSERT_EQ(levels.asked, (std::vector<std::pair<std::uint64_t, int>>{{20261220, 3}}));
  f.ClearDaily(23000);
  // A faster second clear on the same day is not kept.
  f.ClearDaily(5000);
  EXPECT_EQ(f.ReadProgressFile().daily, (std::map<std::int32_t, std::int32_t>{{20261220, 23}}))
      << "a later clear of the day does not replace the first";
  EXPECT_EQ(f.LineWith("Tageslevel 2026-12-20"), "Tageslevel 2026-12-20 " + kDot + " Heute: 23 s " +
                                                     kDot + " 1 Tag in Folge " + kDot +
                                                     " Tab Endlos");
  const std::string line = "Chroma Volley " + kDot + " Tageslevel 2026-12-20 " + kDot + " 23 s " +
                           kDot + " 1 Tag in Folge";
  // The start screen offers the result line for copying at y 48.
  EXPECT_TRUE(f.Shows("T kopiert das Ergebnis: " + line, 10, 48));
  f.Press(rules::kShareKey);
  const std::string copied = f.h.backend.ClipboardText();
  // The clipboard holds the result line, one space, and then something DecodePastedLevelCode reads
  // back to the level's bytes.
  ASSERT_EQ(copied.substr(0, line.size() + 1), line + " ");
  std::string code_bytes;
  EXPECT_EQ(DecodePastedLevelCode(copied.substr(line.size() + 1), &code_bytes),
            TLevelCodeError::kNone)
      << "the level's code (or its link) follows the line";
  EXPECT_EQ(code_bytes, f.LevelShown());
  EXPECT_NE(f.LineWith("Kopiert: " + line), "");

  struct TDay {
    TDate date;
    std::int32_t days_before, days_after;  // in a row, as the top line tells them
  };
  // Days 21 and 22 extend the row. The 24th follows a missed day and starts over. 1 January
  // follows 31 December and extends the row.
  const TDay days[] = {{{2026, 12, 21}, 1, 2},
                       {{2026, 12, 22}, 2, 3},
                       {{2026, 12, 24}, 0, 1},  // a day missed
                       {{2026, 12, 31}, 0, 1},
                       {{2027, 1, 1}, 1, 2}};
  for (const TDay& day : days) {
    SCOPED_TRACE(DateText(day.date));
    f.h.backend.SetLocalDate(day.date);
    f.Restart(levels.Generator());
    f.TabTo("Tageslevel");
    const std::string before = f.LineWith("Tageslevel " + DateText(day.date));
    // The top line names days in a row only when some are counted before the day's clear.
    EXPECT_EQ(before.find("Tage in Folge") != std::string::npos ||
                  before.find("Tag in Folge") != std::string::npos,
              day.days_before > 0)
        << before;
    if (day.days_before > 1) {
      EXPECT_NE(before.find(std::to_string(day.days_before) + " Tage in Folge"), std::string::npos)
          << before;
    }
    // Each date's level is asked with DateKey(date) as seed, at difficulty 3.
    EXPECT_EQ(levels.asked.back(), std::make_pair(std::uint64_t(DateKey(day.date)), 3));
    f.ClearDaily(9000);
    const std::string after = f.LineWith("Tageslevel " + DateText(day.date));
    EXPECT_NE(after.find(day.days_after == 1 ? std::string("1 Tag in Folge")
                                             : std::to_string(day.days_after) + " Tage in Folge"),
              std::string::npos)
        << after;
  }
  // Six days are kept: the 20th and the five dates of the table.
  EXPECT_EQ(f.ReadProgressFile().daily.size(), 6u);
}

// By touch the keep offer's line and, after the day's clear, the result line
// are key boxes; a tap elsewhere still starts.
TEST(GeneratedSetsTest, OnATouchScreenTheResultLineIsTheShareKey) {
  TGeneratedFixture f;
  f.h.backend.touch_first = true;
  TEmptyLevels levels;
  f.Restart(levels.Generator());
  f.TabTo("Tageslevel");
  std::vector<int> keys;
  for (const TTouchKey& box : f.h.backend.TouchLayouts().back().keys) keys.push_back(box.key);
  // Before the day's clear, the only key box is the keep offer.
  EXPECT_EQ(keys, std::vector<int>{rules::kKeepLinkedKey}) << "nothing to share before the clear";
  f.ClearDaily(7000);
  const TTouchLayout layout = f.h.backend.TouchLayouts().back();
  EXPECT_EQ(layout.tap_key, rules::kStartKey);
  // After the clear there are two boxes. The share box comes first and covers the result line from
  // y 48 to at least y 64, more than 400 pixels wide.
  ASSERT_EQ(layout.keys.size(), 2u);
  const TTouchKey share = layout.keys[0];
  EXPECT_EQ(share.key, rules::kShareKey);
  EXPECT_TRUE(share.x <= 10 && share.y <= 48 && share.y + share.h >= 64 && share.w > 400)
      << share.w;
  EXPECT_NE(f.LineWith("Hier tippen, um das Ergebnis zu kopieren: Chroma Volley"), "");
  f.Press(rules::kShareKey);  // as the page sends a tap on the box
  EXPECT_EQ(f.h.backend.ClipboardText().rfind(
                "Chroma Volley " + kDot + " Tageslevel 2026-12-20 " + kDot + " 7 s", 0),
            0u);
}

TEST(GeneratedSetsTest, AnEndlessRunGetsHarderEndsAtALossAndItsBestIsKept) {
  TGeneratedFixture f;
  TEmptyLevels levels;
  f.Restart(levels.Generator());
  f.TabTo("Endlos");
  // Tab passed the daily set on the way, so the first ask is the daily level's; it is removed
  // before the run's asks are counted.
  ASSERT_EQ(levels.asked.front(), std::make_pair(std::uint64_t(20261220), 3)) << "Tab passed it";
  levels.asked.erase(levels.asked.begin());
  for (int level = 1; level <= 6; ++level) {
    f.Frames();
    ASSERT_EQ(f.game->iLevel, level);
    EXPECT_NE(f.LineWith("Endlos " + kDot + " Level " + std::to_string(level)), "");
    f.Press(keys::kLeft);
    // Left does nothing inside an endless run.
    EXPECT_EQ(f.game->iLevel, level) << "no going back within a run";
    f.ClearEmptyLevel(2000);
    f.Frames();
    ASSERT_EQ(f.game->iGameState, TGameState::kStartScreen) << "never a won screen";
  }
  // Six clears ask for seven levels: the first and one after each clear.
  ASSERT_EQ(levels.asked.size(), 7u);
  const std::uint64_t seed = levels.asked[0].first;
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(levels.asked[std::size_t(n)].first, seed + std::uint64_t(n))
        << "a run's levels by one seed";
    // Seeds rise by one per level, and difficulty rises by one up to 5: 1, 2, 3, 4, 5, 5, 5.
    EXPECT_EQ(levels.asked[std::size_t(n)].second, std::min(n + 1, 5)) << "a step harder each";
  }
  // The run is kept as six levels in 12 s in all.
  EXPECT_EQ(f.ReadProgressFile().best_run, (TRun{6, 12}));
  f.Frames();
  EXPECT_NE(f.LineWith("Bester Lauf: 6 Level in 12 s"), "");

  // The seventh is lost: the run ends and a new one starts at its level 1.
  levels.lose_next = true;
  // With lose_next set, the restarted game's first endless level has a brick the player cannot
  // clear. The best run is still read from the file.
  f.Restart(levels.Generator());  // the best is kept across a restart
  f.TabTo("Endlos");
  EXPECT_NE(f.LineWith("Endlos " + kDot + " Level 1 " + kDot + " Bester Lauf: 6 Level in 12 s"),
            "");
  EXPECT_NE(levels.asked.back().first, seed + 1) << "a fresh seed";
  f.Press(kEnter);
  // The clock jumps 61000 ms past the level's start, and the next frame ends the level as lost.
  f.h.backend.SetClock(f.game->iLevelStartTime + 61000);
  f.Frames();
  ASSERT_EQ(f.game->iGameState, TGameState::kLost);
  const std::size_t before_loss = levels.asked.size();
  levels.lose_next = false;
  f.Press(kEnter);
  f.Frames();
  ASSERT_EQ(f.game->iGameState, TGameState::kStartScreen);
  EXPECT_EQ(f.game->iLevel, 1);
  ASSERT_EQ(levels.asked.size(), before_loss + 1);
  // Enter after the loss starts a new run, asking for one new level at difficulty 1, which has no
  // bricks.
  EXPECT_EQ(levels.asked.back().second, 1);
  EXPECT_EQ(f.Enemies(), 0) << "the new run's first level, not the lost one";
  // A shorter run keeps the best; one as long and faster replaces it.
  for (int level = 1; level <= 6; ++level) {
    f.ClearEmptyLevel(1000);
    f.Frames();
  }
  // Six clears of 1000 ms each give a run as long but faster, {6, 6}, which replaces {6, 12}.
  EXPECT_EQ(f.ReadProgressFile().best_run, (TRun{6, 6}));
}

TEST(ProgressFileTest, DailyResultsAndTheBestRunAreReadBackAndCheckedByLine) {
  TProgress progress;
  progress["spiel"].reached = 3;
  progress.daily = {{20261231, 40}, {20270101, 12}};
  progress.best_run = {7, 312};
  progress.last_set = "tag";
  progress.last_level = 1;
  std::string problem;
  TProgressFile file = TProgressFile::kDamaged;
  const std::string text = FormatProgress(progress);
  // FormatProgress writes version 3 and parses back to an equal TProgress, with no problem
  // reported and the file judged kOk.
  EXPECT_EQ(text.substr(0, text.find('\n')), "chromavolley-progress 3");
  EXPECT_EQ(ParseProgress(text, &problem, &file), progress);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(file, TProgressFile::kOk);

  struct TCase {
    const char* line;
    std::map<std::int32_t, std::int32_t> daily;
    TRun run;
    bool warned;
  };
  // A leap day is accepted and an impossible date is refused. A time beyond the countdown is
  // clamped to 60, and lines with a missing number are dropped. A run too long is capped at
  // kMaxSetLevels, with a negative time raised to 0.
  const TCase cases[] = {
      {"daily 20240229 30", {{20240229, 30}}, {}, false},
      {"daily 20230229 30", {}, {}, true},  // no such day
      {"daily 20261320 30", {}, {}, true},
      {"daily -1 30", {}, {}, true},
      {"daily 20261220 999999", {{20261220, 60}}, {}, true},
      {"daily 20261220", {}, {}, true},
      {"endless run 7 312", {}, {7, 312}, false},
      {"endless run 99999999 -5", {}, {kMaxSetLevels, 0}, true},
      {"endless run 7", {}, {}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    const TProgress read =
        ParseProgress(std::string("chromavolley-progress 3\n") + c.line + "\n", &problem, &file);
    EXPECT_EQ(read.daily, c.daily);
    EXPECT_EQ(read.best_run, c.run);
    EXPECT_EQ(!problem.empty(), c.warned) << problem;
    // Bad lines only warn; the file as a whole is still taken as the game's own.
    EXPECT_EQ(file, TProgressFile::kOk) << "a bad line is dropped, the file is ours";
  }
}

TEST(ProgressFileTest, DaysInARowCountBackFromTheDayOrTheDayBefore) {
  TProgress progress;
  for (const TDate& date : {TDate{2026, 12, 30}, TDate{2026, 12, 31}, TDate{2027, 1, 1},
                            TDate{2027, 1, 3}, TDate{2024, 2, 28}, TDate{2024, 2, 29}})
    EXPECT_TRUE(RecordDaily(progress, date, 10));
  // A later result on an already kept day is refused, and the first 10 s stays.
  EXPECT_FALSE(RecordDaily(progress, {2027, 1, 1}, 5)) << "the first of the day stays";
  EXPECT_EQ(progress.daily.at(20270101), 10);
  // 2027-01-01 counts back over 31 and 30 December: 3. On 2 January, the day before still counts.
  // 3 January had 2 January missed, so 1. 1 March 2024 counts back over the leap day: 2.
  const std::pair<TDate, std::int32_t> cases[] = {
      {{2027, 1, 1}, 3},                       // over the year's end
      {{2027, 1, 2}, 3},                       // not yet cleared today: the row is not broken yet
      {{2027, 1, 3}, 1},                       // a day missed before
      {{2027, 1, 5}, 0},   {{2024, 3, 1}, 2},  // a leap day
      {{2026, 12, 29}, 0},
  };
  for (const auto& [date, days] : cases)
    EXPECT_EQ(DaysInARow(progress, date), days) << DateText(date);
}

TEST(ProgressFileTest, ARunIsKeptWhenLongerOrAsLongAndFaster) {
  TProgress progress;
  // A run without any cleared level is never kept. After that, a run is kept only if it is longer,
  // or as long and faster.
  EXPECT_FALSE(RecordRun(progress, {0, 0})) << "no level cleared, no run";
  EXPECT_TRUE(RecordRun(progress, {3, 90}));
  EXPECT_FALSE(RecordRun(progress, {2, 10}));
  EXPECT_FALSE(RecordRun(progress, {3, 90}));
  EXPECT_TRUE(RecordRun(progress, {3, 80}));
  EXPECT_TRUE(RecordRun(progress, {4, 300}));
  EXPECT_EQ(progress.best_run, (TRun{4, 300}));
}

TEST(LocalDateTest, DayNumbersAndKeysGoBothWays) {
  // Day 0 is 1970-01-01. 2000 is a leap year, so 28 February to 1 March is 2 days; 2100 is not, so
  // it is 1.
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(DayNumber({2000, 3, 1}) - DayNumber({2000, 2, 28}), 2);
  EXPECT_EQ(DayNumber({2100, 3, 1}) - DayNumber({2100, 2, 28}), 1);
  // Every 13th day from December 1999 into 2100 must survive day number to date and back, and date
  // to key and back.
  for (std::int64_t day = DayNumber({1999, 12, 1}); day < DayNumber({2101, 1, 1}); day += 13) {
    const TDate date = DateOfDayNumber(day);
    ASSERT_TRUE(ValidDate(date)) << day;
    ASSERT_EQ(DayNumber(date), day);
    ASSERT_EQ(DateOfKey(DateKey(date)), date);
  }
  EXPECT_EQ(DateText({2026, 1, 5}), "2026-01-05");
}
