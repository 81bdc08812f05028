/*
 * Tests the replay runner: a parameterized suite plays every .replay file under tests/replays
 * through the game, and a format test checks how failures are reported. Each failure line is
 * reported on its own, prefixed with its replay path.
 */
#include "replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_fixture.h"

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// File stems are sorted so the generated test instances come in a stable order.
std::vector<std::string> Replays() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(CV_SOURCE_DIR) / "tests/replays"))
    if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ReplayTest : public testing::TestWithParam<std::string> {};

// Every kept replay plays through the real game with the shipped levels.
TEST_P(ReplayTest, EndsAsExpected) {
  TGameFixture f({}, true);
  const auto path = fs::path(CV_SOURCE_DIR) / "tests/replays" / (GetParam() + ".replay");
  TReplayResult result = RunReplay(*f.game, f.h.backend, ReadFile(path));
  for (const std::string& failure : result.failures)
    ADD_FAILURE() << path.string() << " " << failure;
  EXPECT_GT(result.frames, 0);
}

// Each stem becomes the test name, so replay file names must be valid test names.
INSTANTIATE_TEST_SUITE_P(Kept, ReplayTest, testing::ValuesIn(Replays()),
                         [](const auto& info) { return info.param; });

TEST(ReplayFormatTest, ReportsFailedChecksAndBadLinesWithTheirNumbers) {
  TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  TReplayResult result = RunReplay(
      *f.game, f.h.backend, "# a comment\nframe\nexpect state 2 level 1\njump\nframe bogus\n");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failures, (std::vector<std::string>{"line 3: state is 1, expected 2",
                                                       "line 4: unknown command 'jump'",
                                                       "line 5: bad frame input 'bogus'"}));
  EXPECT_EQ(result.frames, 1);  // a bad frame line runs no frame
}
}  // namespace
