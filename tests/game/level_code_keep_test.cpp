// Only a playable level is kept from a code, and only once.
#include "level_code_keep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.h"
#include "level_record.h"
#include "player_data.h"

namespace {
namespace fs = std::filesystem;

// Encodes the given level-file bytes into a code for KeepLevelCode. A failed encoding is recorded
// as a test failure, and the string is returned as EncodeLevelCode left it.
std::string Code(const std::string& file) {
  std::string code;
  EXPECT_EQ(EncodeLevelCode(file, &code), TLevelCodeError::kNone);
  return code;
}

TEST(KeepLevelCode, KeepsOnlyPlayableLevelsAndEachLevelOnce) {
  // The folder name carries the process id, so test processes that share TempDir do not meet.
  // remove_all clears anything left from an earlier run, because the level numbers in the expected
  // notices assume an empty folder.
  const fs::path folder = fs::path(testing::TempDir()) / ("cv_keep_" + std::to_string(getpid()));
  fs::remove_all(folder);
  TImageSet images;
  std::string error;
  ASSERT_TRUE(LoadImageSet(images, &error, CV_SOURCE_DIR)) << error;
  const TImage* brick = images.tiBrickImage.get();
  // player is red moved to x 600 and given the "Player" faction. The playable cases therefore pair
  // one enemy brick with one player brick that do not overlap.
  const TLevelRecord red = Enemy(300, 200, 248, 48, 48);
  TLevelRecord player = red;
  player.faction = "Player";
  player.x = 600;
  struct TCase {
    const char* what;
    std::string file;
    const char* notice;  // the start of what the player reads
  } const cases[] = {
      {"a text file", "root:x:0:0:root:/root:/bin/bash\n",
       "Kein Level eingefügt: das Level hat keinen gegnerischen Stein"},
      {"no bricks", "", "Kein Level eingefügt: das Level hat keinen gegnerischen Stein"},
      {"player bricks only", LevelFileBytes({player}),
       "Kein Level eingefügt: das Level hat keinen gegnerischen Stein"},
      {"no button destroys it", LevelFileBytes({Enemy(300, 200, 1, 2, 3)}),
       "Kein Level eingefügt: das Level besteht die Level-Prüfung nicht (Warnungen: 1)"},
      {"overlapping", LevelFileBytes({red, Enemy(310, 205, 248, 48, 48)}),
       "Kein Level eingefügt: das Level besteht die Level-Prüfung nicht (Warnungen: 1)"},
      {"outside", LevelFileBytes({red, Enemy(2000, 200, 248, 48, 48)}),
       "Kein Level eingefügt: das Level besteht die Level-Prüfung nicht"},
      {"playable", LevelFileBytes({red, player}), "Eingefügt als eigenes Level 1"},
      {"the same again", LevelFileBytes({red, player}), "Schon dein eigenes Level 1"},
      // By the pixels, 36 pixels apart do not overlap (the spacing rule would say they do).
      {"close but apart", LevelFileBytes({red, Enemy(336, 200, 248, 48, 48)}),
       "Eingefügt als eigenes Level 2"},
  };
  // The cases share one folder and run in order. "the same again" finds the file that "playable"
  // wrote, and so "close but apart" becomes level 2.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TKeptCode kept = KeepLevelCode(folder.string(), Code(c.file), brick);
    // rfind from position 0 matches only at the start, so the notice must begin with the expected
    // words and may carry more after them, such as a count of warnings.
    EXPECT_EQ(kept.notice.rfind(c.notice, 0), 0u) << kept.notice;
    // A log is expected exactly when no level number was given: refusals explain themselves, and
    // kept levels leave no log.
    EXPECT_EQ(kept.log.empty(), kept.level != 0) << kept.log;
  }
  // Only "playable" and "close but apart" wrote files.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

  // The same bytes under any own number count, a gap or not; other bytes do not.
  fs::rename(folder / "Level1.dat", folder / "Level40.dat");
  const TKeptCode again = KeepLevelBytes(folder.string(), LevelFileBytes({red, player}), brick);
  EXPECT_TRUE(again.already);
  EXPECT_EQ(again.level, 40);
  EXPECT_EQ(again.path, (folder / "Level40.dat").string());
  // The same two bricks in the other order make other bytes, so this level is kept anew after the
  // highest number: 40 + 1 = 41.
  const TKeptCode other = KeepLevelBytes(folder.string(), LevelFileBytes({player, red}), brick);
  EXPECT_FALSE(other.already);
  EXPECT_EQ(other.level, 41);
  fs::remove_all(folder);
}
}  // namespace
