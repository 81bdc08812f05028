/*
 * Tests the readable level text format and the level checker. ParseLevelText turns lines of x y
 * red green blue faction into records and skips comments and blank lines. Escapes in the faction
 * are decoded, and a bad line fails the whole parse with an error that names the line.
 * FormatLevelText writes a header and one canonical line per brick, so format, parse and format
 * again give the same text. CheckLevel returns one warning per unfair brick, covering colour sums,
 * colour range, playfield bounds, faction names and overlaps. Overlaps are judged by spacing when
 * no image is given and by pixels when one is.
 */
#include "level_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless.h"
#include "level_check.h"
#include "level_fixture.h"

namespace {
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(LevelText, ReadsBricksAndSkipsCommentsAndBlankLines) {
  // Accepted here: CRLF endings, tabs and runs of spaces between fields, five fields meaning an
  // empty faction, and a '#' after the faction kept as part of it rather than starting a comment.
  const std::string text =
      "# Level 9: test\n"
      "\n"
      "  # indented comment\n"
      "512 100 248 48 48 Enemy\r\n"
      "\t-3  0\t1 2 3   Player  \n"
      "4 5 6 7 8\n"
      "9 9 9 9 9 a\\\\b\\x20c\\xE9#\n";
  std::vector<TLevelRecord> bricks;
  std::string error;
  ASSERT_TRUE(ParseLevelText(text, &bricks, &error)) << error;
  EXPECT_THAT(bricks,
              ElementsAre(TLevelRecord{512, 100, 248, 48, 48, "Enemy"},
                          TLevelRecord{-3, 0, 1, 2, 3, "Player"}, TLevelRecord{4, 5, 6, 7, 8, ""},
                          TLevelRecord{9, 9, 9, 9, 9, "a\\b c\xE9#"}));
}

TEST(LevelText, CanonicalTextSurvivesParseAndFormat) {
  const std::vector<TLevelRecord> bricks = {
      {512, 100, 248, 48, 48, "Enemy"},
      {INT32_MIN, INT32_MAX, 0, -1, 255, ""},
      {1, 2, 3, 4, 5, std::string("sp ace\\\0\xff\x7f\n#", 12)},
  };
  const std::string text = FormatLevelText(bricks);
  // Space, backslash, NUL, bytes from 0x7f up and newline are written as escapes, and '#' is left
  // alone; an empty faction leaves the line ending after blue.
  EXPECT_EQ(text,
            "# x y red green blue faction\n"
            "512 100 248 48 48 Enemy\n"
            "-2147483648 2147483647 0 -1 255\n"
            "1 2 3 4 5 sp\\x20ace\\\\\\x00\\xff\\x7f\\x0a#\n");
  std::vector<TLevelRecord> parsed;
  std::string error;
  ASSERT_TRUE(ParseLevelText(text, &parsed, &error)) << error;
  EXPECT_EQ(parsed, bricks);
  EXPECT_EQ(FormatLevelText(parsed), text);
}

TEST(LevelText, RejectsBadLinesNamingTheLine) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"1 2 3 4", "expected x y red green blue faction"},
      {"1 2 3 4 5 Enemy extra", "more than one word"},
      {"1 2 3 4 5x Enemy", "blue is not a 32-bit integer"},
      {"1 2147483648 3 4 5 Enemy", "y is not a 32-bit integer"},
      {"+1 2 3 4 5 Enemy", "x is not"},
      {"1 2 3 4 5 En\\emy", "bad escape"},
      {"1 2 3 4 5 En\\x4", "bad escape"},
  };
  for (const auto& c : cases) {
    // One record is put in beforehand so a failed parse can be seen not to change the output.
    std::vector<TLevelRecord> bricks = {{}};
    std::string error;
    EXPECT_FALSE(
        ParseLevelText(std::string("# header\n1 1 1 1 1 Enemy\n") + c.line + "\n", &bricks, &error))
        << c.line;
    EXPECT_THAT(error, HasSubstr("line 3: ")) << c.line;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.line;
    EXPECT_THAT(bricks, SizeIs(1)) << "left untouched on failure";
  }
}

TEST(LevelCheck, AcceptsFairLevel) {
  // The colour sums here are 344, 341 and 347, which match buttons; the x range is 100..924 and
  // the y range is 50..568, as the edge cases below show.
  const std::vector<TLevelRecord> fair = {
      {100, 50, 248, 48, 48, "Enemy"},   {924, 568, 47, 247, 47, "Enemy"},
      {140, 50, 49, 49, 249, "Enemy"},   {100, 74, 100, 100, 144, "Enemy"},
      {500, 300, 200, 100, 41, "Enemy"}, {540, 300, 120, 27, 200, "Player"},
  };
  EXPECT_THAT(CheckLevel(fair, nullptr), IsEmpty());
  EXPECT_THAT(CheckLevel(fair, SolidImage(32, 18).get()), IsEmpty());
}

TEST(LevelCheck, WarnsAboutEachUnfairBrick) {
  const struct {
    TLevelRecord brick;
    const char* warning;
  } cases[] = {
      {{500, 300, 248, 48, 49, "Enemy"}, "checksum 345 matches no button"},
      {{500, 300, 600, -256, 0, "Enemy"}, "colour component 600 outside 0..255"},
      {{99, 300, 248, 48, 48, "Enemy"}, "outside the playfield"},
      {{925, 300, 248, 48, 48, "Enemy"}, "outside the playfield"},
      {{500, 49, 248, 48, 48, "Enemy"}, "outside the playfield"},
      {{500, 569, 248, 48, 48, "Enemy"}, "outside the playfield"},
      {{500, 300, 248, 48, 48, "enemy"}, "unknown faction \"enemy\""},
      {{500, 300, 248, 48, 48, ""}, "unknown faction \"\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings = CheckLevel({c.brick}, nullptr);
    ASSERT_THAT(warnings, SizeIs(1)) << c.warning;
    EXPECT_THAT(warnings[0], HasSubstr("brick 1 at (")) << c.warning;
    EXPECT_THAT(warnings[0], HasSubstr(c.warning));
  }
}

TEST(LevelCheck, OverlapBySpacingWithoutImageAndByPixelsWithIt) {
  const auto image = SolidImage(32, 18);
  const struct {
    int dx, dy;
    bool by_spacing, by_pixels;
  } cases[] = {
      {0, 0, true, true},    {39, 0, true, false},  {-39, 23, true, false},
      {31, 17, true, true},  {32, 0, true, false},  {0, 18, true, false},
      {40, 0, false, false}, {0, 24, false, false}, {-40, -23, false, false},
  };
  for (const auto& c : cases) {
    const std::vector<TLevelRecord> pair = {{500, 300, 248, 48, 48, "Enemy"},
                                            {500 + c.dx, 300 + c.dy, 248, 48, 48, "Enemy"}};
    const auto spacing = CheckLevel(pair, nullptr);
    const auto pixels = CheckLevel(pair, image.get());
    EXPECT_EQ(spacing.size(), c.by_spacing ? 1u : 0u) << c.dx << "," << c.dy;
    EXPECT_EQ(pixels.size(), c.by_pixels ? 1u : 0u) << c.dx << "," << c.dy;
    for (const auto& w : spacing) EXPECT_THAT(w, HasSubstr("brick 2 at")) << w;
    // The warning is given on the later brick and names the earlier brick's position.
    for (const auto& w : spacing) EXPECT_THAT(w, HasSubstr("overlaps brick 1 at (500, 300)"));
  }
}
}  // namespace
