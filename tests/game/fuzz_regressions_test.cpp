// Level files that once broke the game under the fuzzer (bricks at the very
// ends of the int range), played through the real game as the fuzz target
// plays them. Their home is fuzz/regressions/fuzz_level_play/; the sanitizer
// builds are where a relapse shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "brick.h"
#include "game_fixture.h"
#include "level_file.h"
#include "level_play.h"

namespace {

std::vector<std::filesystem::path> KeptInputs() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir =
      std::filesystem::path(CV_SOURCE_DIR) / "fuzz/regressions/fuzz_level_play";
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzRegression : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(FuzzRegression, PlaysThrough) {
  // The file's bricks, as the loader reads them, become level 1.
  THeadless reader;
  TPlayfield loaded(reader.platform);
  LoadLevelFile(loaded, GetParam().string());
  ASSERT_FALSE(loaded.tlBrickList.IsEmpty());
  const std::vector<TLevelRecord> bricks = RecordsOfField(loaded);

  TGameFixture f({{1, bricks}});
  PlayLevelBriefly(*f.game, f.h.backend);
  EXPECT_FALSE(f.game->Finished());
  const std::int32_t energy = f.game->field.iColorEnergy;
  EXPECT_EQ(energy % rules::kCircleCost, 0);
  EXPECT_GE(energy, 0);
  EXPECT_LE(energy, rules::kMaxColorEnergy);
}

INSTANTIATE_TEST_SUITE_P(KeptInputs, FuzzRegression, testing::ValuesIn(KeptInputs()),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                           return info.param.filename().string();
                         });

}  // namespace
