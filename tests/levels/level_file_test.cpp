/*
 * Checks the level file format and its readers and writers. Each record is a length-prefixed tag,
 * five little-endian int32 values (x, y, red, green, blue) and a length-prefixed faction: 28 bytes
 * plus both strings. LoadLevel and LoadLevelFile append records to a TPlayfield's brick list, and
 * LevelFileRecords reads the same bytes from memory. The field writer and the record writer both
 * leave the old file in place when a write fails, and they sync the new bytes before they replace
 * it. A file-size limit set inside gtest death tests makes writes fail partway, which ends the
 * child with code 255 and "Error writing to stream".
 */
#include "level_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

#include "brick.h"
#include "input.h"
#include "level_fixture.h"
#include "stream.h"
#include "sync_watch.h"

namespace {
using ::testing::ElementsAre;

// An Enemy brick at (512, 100) in the red button's colour.
const std::string kWorkedExample(
    "\x03\x00\x00\x00"
    "New"
    "\x00\x02\x00\x00"
    "\x64\x00\x00\x00"
    "\xF8\x00\x00\x00"
    "\x30\x00\x00\x00"
    "\x30\x00\x00\x00"
    "\x05\x00\x00\x00"
    "Enemy",
    36);

using LevelFileTest = LevelFixture;

// Any int32, negatives included, is printed in decimal between "Level/Level" and ".dat".
TEST(LevelFileName, IsDecimalNumberBetweenPrefixAndExtension) {
  EXPECT_EQ(LevelFileName(1), "Level/Level1.dat");
  EXPECT_EQ(LevelFileName(12), "Level/Level12.dat");
  EXPECT_EQ(LevelFileName(-4), "Level/Level-4.dat");
  EXPECT_EQ(LevelFileName(INT32_MAX), "Level/Level2147483647.dat");
}

// iChecksum is the sum of the three channels: 248 + 48 + 48 = 344.
TEST_F(LevelFileTest, WorkedExampleReadsAsOneRedEnemyBrick) {
  WriteFile("Level/Level1.dat", kWorkedExample);
  LoadLevel(field, 1);
  auto bricks = field.tlBrickList.ToVector();
  ASSERT_EQ(bricks.size(), 1u);
  const TBrick& b = *bricks[0];
  EXPECT_EQ(b.iX, 512);
  EXPECT_EQ(b.iY, 100);
  EXPECT_EQ(b.ired, 248);
  EXPECT_EQ(b.igreen, 48);
  EXPECT_EQ(b.iblue, 48);
  EXPECT_EQ(b.iChecksum, 344);
  EXPECT_EQ(b.sFraction, "Enemy");
  EXPECT_EQ(b.tiImage, field.tiBrickImage);
  EXPECT_EQ(b.iSpeed, 3);
}

TEST_F(LevelFileTest, WorkedExampleIsWhatTheWriterProduces) {
  TBrick::Create(field, 512, 100, 248, 48, 48, field.tiBrickImage, "Enemy");
  ASSERT_TRUE(WriteLevelFile(field, "Level/Level1.dat"));
  EXPECT_EQ(ReadFile("Level/Level1.dat"), kWorkedExample);
}

// Loading keeps the "Old" brick first and appends records in file order. Every record gets the
// field's brick image, and the second one's checksum is 49 + 49 + 249 = 347.
TEST_F(LevelFileTest, RecordsAppendInFileOrderBehindExistingBricks) {
  TBrick::Create(field, 1, 2, 3, 4, 5, nullptr, "Old");
  // Values go in unchecked, including ones no writer of ours would make.
  WriteFile("Level/Level3.dat", TBytes()
                                    .Record("New", 300, 400, 49, 49, 249, "Enemy")
                                    .Record("New", -7, 900, 1000, -1, 0, "Player")
                                    .str());
  LoadLevel(field, 3);
  EXPECT_THAT(Bricks(), ElementsAre(TLevelRecord{1, 2, 3, 4, 5, "Old"},
                                    TLevelRecord{300, 400, 49, 49, 249, "Enemy"},
                                    TLevelRecord{-7, 900, 1000, -1, 0, "Player"}));
  auto bricks = field.tlBrickList.ToVector();
  EXPECT_EQ(bricks[1]->iChecksum, 347);
  EXPECT_EQ(bricks[2]->tiImage, field.tiBrickImage);
}

struct TLoadCase {
  const char* name;
  std::string bytes;
  std::vector<TLevelRecord> expected;
};

// Makes gtest print a failing case by its name, not by its bytes.
void PrintTo(const TLoadCase& c, std::ostream* os) {
  *os << c.name;
}

const TLevelRecord kA{200, 100, 248, 48, 48, "Enemy"};
const TLevelRecord kB{260, 130, 47, 247, 47, "Enemy"};

TBytes WithA() {
  return TBytes().Record("New", 200, 100, 248, 48, 48, "Enemy");
}
TBytes WithB(TBytes bytes) {
  return bytes.Record("New", 260, 130, 47, 247, 47, "Enemy");
}

std::string Zeros(std::size_t n) {
  return std::string(n, '\0');
}

class LoadCases : public LevelFixture, public ::testing::WithParamInterface<TLoadCase> {};

// Reading the file and reading the same bytes in memory must give the same records.
TEST_P(LoadCases, GivesTheseBricks) {
  WriteFile("level.dat", GetParam().bytes);
  LoadLevelFile(field, "level.dat");
  EXPECT_EQ(Bricks(), GetParam().expected);
  EXPECT_EQ(BricksOf(LevelFileRecords(GetParam().bytes)), GetParam().expected)
      << "the same bytes in memory read alike";
}

// The longest tag or faction length the reader accepts; kMiB + 1 ends loading.
const std::int32_t kMiB = 1 << 20;

// A file that ends partway through a record still yields that record, with the missing bytes read
// as zero. For example, the two bytes "\x2c\x01" give y = 300, and a faction of length 5 with only
// "En" present gives "En" and three zero bytes. Lowercase, padded or empty tags skip their record,
// while a negative length or one over kMiB stops loading.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadCases,
    ::testing::Values(
        TLoadCase{"Empty", "", {}},
        TLoadCase{"LowerCaseTagIsSkipped",
                  WithB(TBytes().Record("new", 1, 2, 248, 48, 48, "Enemy")).str(),
                  {kB}},
        TLoadCase{"TagWithTrailingBlankIsSkipped",
                  WithB(TBytes().Record("New ", 1, 2, 248, 48, 48, "Enemy")).str(),
                  {kB}},
        TLoadCase{
            "EmptyTagIsSkipped", WithB(TBytes().Record("", 1, 2, 3, 4, 5, "Enemy")).str(), {kB}},
        TLoadCase{"EmptyFaction",
                  TBytes().Record("New", 5, 6, 47, 247, 47, "").str(),
                  {{5, 6, 47, 247, 47, ""}}},
        TLoadCase{"EndsAfterX", WithA().Str("New").Int(640).str(), {kA, {640, 0, 0, 0, 0, ""}}},
        TLoadCase{"EndsInsideAnInteger",
                  WithA().Str("New").Int(640).Chars("\x2c\x01").str(),
                  {kA, {640, 300, 0, 0, 0, ""}}},
        TLoadCase{"EndsInsideTag", WithA().Int(3).Chars("Ne").str(), {kA}},
        TLoadCase{"EndsInsideFaction",
                  WithA().Str("New").Int(1).Int(2).Int(3).Int(4).Int(5).Int(5).Chars("En").str(),
                  {kA, {1, 2, 3, 4, 5, std::string("En\0\0\0", 5)}}},
        // The largest accepted length still follows the end rules.
        TLoadCase{
            "LongestFactionRunsPastTheEnd",
            WithA().Str("New").Int(1).Int(2).Int(3).Int(4).Int(5).Int(kMiB).Chars("Enemy").str(),
            {kA, {1, 2, 3, 4, 5, "Enemy" + Zeros(kMiB - 5)}}},
        // Damaged lengths end loading at that record.
        TLoadCase{"NegativeTagLength", WithB(WithA().Int(-1)).str(), {kA}},
        TLoadCase{"HugeTagLength", WithB(WithA().Int(kMiB + 1).Chars("New")).str(), {kA}},
        TLoadCase{"NegativeFactionLength",
                  WithB(WithA().Str("New").Int(1).Int(2).Int(3).Int(4).Int(5).Int(-5)).str(),
                  {kA}},
        TLoadCase{"HugeFactionLength",
                  WithB(WithA().Str("New").Int(1).Int(2).Int(3).Int(4).Int(5).Int(INT32_MAX)).str(),
                  {kA}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no file, the existing brick stays, no frame is presented, and the pending Enter, the held
// 'A' and the typed '7' are all gone.
TEST_F(LevelFileTest, MissingFileAddsNothingShowsNothingAndStillFlushesTheKeyboard) {
  TBrick::Create(field, 1, 2, 3, 4, 5, nullptr, "Enemy");
  backend.PressKey(keys::kEnter);
  backend.KeyDown('A');
  backend.TypeChar('7');
  LoadLevel(field, 1);
  EXPECT_EQ(field.tlBrickList.Count(), 1u);
  EXPECT_EQ(backend.FramesPresented(), 0);
  EXPECT_EQ(platform.TakeInput().KeyHit(keys::kEnter), 0);
  EXPECT_FALSE(platform.Input().KeyDown('A'));
  EXPECT_EQ(platform.TakeInput().GetChar(), 0);
}

// A successful load flushes the keyboard too.
TEST_F(LevelFileTest, LoadingAnExistingLevelFlushesTheKeyboardToo) {
  WriteFile("Level/Level2.dat", kWorkedExample);
  backend.PressKey(keys::kEnter);
  LoadLevel(field, 2);
  EXPECT_EQ(field.tlBrickList.Count(), 1u);
  EXPECT_EQ(platform.TakeInput().KeyHit(keys::kEnter), 0);
}

// An empty field writes zero bytes, over an old file and to a new one, and leaves no other file in
// the folder.
TEST_F(LevelFileTest, SaveOfEmptyListLeavesAZeroByteFile) {
  WriteFile("Level/Level4.dat", kWorkedExample);
  ASSERT_TRUE(WriteLevelFile(field, "Level/Level4.dat"));
  EXPECT_EQ(std::filesystem::file_size("Level/Level4.dat"), 0u);
  ASSERT_TRUE(WriteLevelFile(field, "Level/Level5.dat"));
  EXPECT_EQ(std::filesystem::file_size("Level/Level5.dat"), 0u);
  EXPECT_THAT(FilesIn("Level"), ElementsAre("Level4.dat", "Level5.dat"));
}

// 36 for "Enemy", 37 for "Player", 31 for the empty faction and 39 for the 8-byte faction. A
// second headless platform loads the file, so nothing carries over from the writer's field.
TEST_F(LevelFileTest, SavedBricksTake31BytesPlusFactionAndLoadBackTheSame) {
  const std::vector<TLevelRecord> saved = {
      {512, 100, 248, 48, 48, "Enemy"},
      {300, 1200, 47, 247, 47, "Player"},
      {INT32_MIN, INT32_MAX, -1, 256, 0, ""},
      {7, 8, 9, 10, 11, std::string("\xE9t\xE9\0#\\ x", 8)},
  };
  AddBricksToField(field, saved);
  ASSERT_TRUE(WriteLevelFile(field, "Level/Level6.dat"));
  EXPECT_EQ(std::filesystem::file_size("Level/Level6.dat"), 36u + 37u + 31u + 39u);

  THeadless other;
  TPlayfield loaded(other.platform);
  LoadLevelFile(loaded, "Level/Level6.dat");
  EXPECT_EQ(RecordsOfField(loaded), saved);
  EXPECT_THAT(FilesIn("Level"), ElementsAre("Level6.dat"));
}

// A target that cannot be opened returns false and creates no folder.
TEST_F(LevelFileTest, SaveThatCannotCreateItsFileKeepsWhatWasThere) {
  AddBricksToField(field, {{512, 100, 248, 48, 48, "Enemy"}});
  EXPECT_FALSE(WriteLevelFile(field, "NoSuchFolder/Level1.dat"));
  EXPECT_FALSE(std::filesystem::exists("NoSuchFolder"));

  // A folder where the file should be: nothing may replace or litter it.
  std::filesystem::create_directory("Level/Level1.dat");
  // A file inside the directory that stands where the level should be; it must survive the failed
  // save.
  WriteFile("Level/Level1.dat/keep", "x");
  EXPECT_FALSE(WriteLevelFile(field, "Level/Level1.dat"));
  EXPECT_EQ(ReadFile("Level/Level1.dat/keep"), "x");
  EXPECT_THAT(FilesIn("Level"), ElementsAre("Level1.dat"));
}

// Writes past the limit then fail (with EFBIG) instead of killing the process.
void LimitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit = {bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(LevelFileTest, WriteFailingHalfwayEndsTheGameButKeepsTheOldFile) {
  WriteFile("Level/Level1.dat", kWorkedExample);
  // 2000 records of 36 bytes, far over the 1000-byte limit set in the child.
  for (int i = 0; i < 2000; ++i) TBrick::Create(field, i, i, 248, 48, 48, nullptr, "Enemy");
  // Root ignores permissions, but not the file size limit.
  EXPECT_EXIT(
      {
        LimitFileSize(1000);
        WriteLevelFile(field, "Level/Level1.dat");
      },
      ::testing::ExitedWithCode(255), "Error writing to stream");
  EXPECT_EQ(ReadFile("Level/Level1.dat"), kWorkedExample);
  EXPECT_THAT(FilesIn("Level"), ElementsAre("Level1.dat"));
}

TEST_F(LevelFileTest, SaveLevelWritesTheFileNamedInThePrompt) {
  AddBricksToField(field, {{512, 100, 248, 48, 48, "Enemy"}});
  // Enter is already pending when the prompt starts and must be flushed.
  backend.PressKey(keys::kEnter);  // pending before the call: must not end the prompt
  int frame = 0;
  // Frame 1 types '9' and frames 2 and 3 press Enter; the test expects the prompt to end after the
  // third frame and the save to go to Level9.dat.
  backend.OnPresent([&](const TCanvas&) {
    ++frame;
    if (frame == 1) backend.TypeChar('9');
    if (frame == 2 || frame == 3) backend.PressKey(keys::kEnter);
  });
  SaveLevel(field);
  EXPECT_EQ(frame, 3);
  EXPECT_EQ(ReadFile("Level/Level9.dat"), kWorkedExample);
}
}  // namespace

namespace {
TEST_F(LevelFileTest, SaveLostAtFlushEndsTheGameAndKeepsTheOldFile) {
  WriteFile("Level/Level9.dat", "old level");
  // 1080 bytes: past the limit, yet all of it still in the stream's buffer
  // when the last write returns. (The limit leaves room for the message.)
  for (int i = 0; i < 30; ++i) AddBricksToField(field, {{i, i, 248, 48, 48, "Enemy"}});
  backend.TypeChar('9');
  backend.OnPresent([&](const TCanvas&) { backend.PressKey(keys::kEnter); });
  // std::exit(0) makes a SaveLevel that returns instead of ending the process fail the expected
  // exit code 255.
  EXPECT_EXIT(
      {
        LimitFileSize(1000);
        SaveLevel(field);
        std::exit(0);
      },
      ::testing::ExitedWithCode(255), "Error writing to stream");
  EXPECT_EQ(ReadFile("Level/Level9.dat"), "old level");
  EXPECT_THAT(FilesIn("Level"), ElementsAre("Level9.dat"));
}

TEST_F(LevelFileTest, RecordsWriterReportsWhatBecameOfTheFile) {
  const std::vector<TLevelRecord> one = {{512, 100, 248, 48, 48, "Enemy"}};
  EXPECT_EQ(WriteLevelFile("NoSuchFolder/Level1.dat", one), TLevelWrite::kNotOpened);
  EXPECT_FALSE(std::filesystem::exists("NoSuchFolder"));
  WriteFile("Level/Level2.dat", "old");
  // The child reports kFailed as exit code 7, since the 16-byte limit applies only to it.
  EXPECT_EXIT(
      {
        LimitFileSize(16);
        std::exit(WriteLevelFile("Level/Level2.dat", one) == TLevelWrite::kFailed ? 7 : 0);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(ReadFile("Level/Level2.dat"), "old");
  EXPECT_THAT(FilesIn("Level"), ElementsAre("Level2.dat"));
  // Back in the test process, with no limit, the same write succeeds and gives the worked
  // example's bytes.
  EXPECT_EQ(WriteLevelFile("Level/Level2.dat", one), TLevelWrite::kWritten);
  EXPECT_EQ(ReadFile("Level/Level2.dat"), kWorkedExample);
}

// A power cut during a save leaves the old level or the new one, never an
// empty file: the new bytes reach the disk before they take its place.
TEST_F(LevelFileTest, ASaveIsOnTheDiskBeforeItReplacesTheLevel) {
  WriteFile("Level/Level1.dat", "old level");
  TSyncWatch watch("Level/Level1.dat");
  ASSERT_EQ(WriteLevelFile("Level/Level1.dat", {{512, 100, 248, 48, 48, "Enemy"}}),
            TLevelWrite::kWritten);
  EXPECT_EQ(ReadFile("Level/Level1.dat"), kWorkedExample);
  EXPECT_TRUE(watch.FlushedBeforeReplacing(kWorkedExample, "old level"));
}

// Records survive the trip to bytes and back whatever they hold, and the
// bytes are the format's own.
TEST_F(LevelFileTest, RecordsRoundTrip) {
  // Some records carry a third field, a tag; the expected size below counts it alongside the
  // faction.
  const std::vector<std::vector<TLevelRecord>> cases = {
      {},
      {{512, 100, 248, 48, 48, "Enemy"}},
      {{1, 2, 3, 4, 5, "Old", "Olt"}, {300, 400, 49, 49, 249, "Enemy"}},
      {{INT32_MIN, INT32_MAX, -1, 256, 0, ""}, {0, 0, 0, 0, 0, "Player", "new"}},
      {{7, 8, 9, 10, 11, std::string("\xE9t\xE9\0#\\ x", 8), std::string("\0\xFF", 2)}},
  };
  for (const auto& records : cases) {
    ASSERT_EQ(WriteLevelFile("Level/Level1.dat", records), TLevelWrite::kWritten);
    std::size_t bytes = 0;
    for (const auto& r : records) bytes += 28 + r.tag.size() + r.faction.size();
    EXPECT_EQ(std::filesystem::file_size("Level/Level1.dat"), bytes);
    // Prefilled with a stale record, so a read that appends instead of replacing fails.
    std::vector<TLevelRecord> read = {{9, 9, 9, 9, 9, "stale"}};
    ASSERT_TRUE(ReadLevelFile("Level/Level1.dat", &read));
    EXPECT_EQ(read, records);
  }
  std::vector<TLevelRecord> read;
  // A file that does not exist makes ReadLevelFile return false.
  EXPECT_FALSE(ReadLevelFile("Level/Missing.dat", &read));
}
}  // namespace
