#pragma once
// The real game on the headless platform, in a scratch folder whose
// Level/ files each test writes itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brick.h"
#include "font.h"
#include "game.h"
#include "headless.h"
#include "image_set.h"
#include "level_file.h"
#include "level_record.h"
#include "player_session.h"
#include "png_io.h"
#include "scratch_play.h"

// An Enemy brick of the given colour.
inline TLevelRecord Enemy(std::int32_t x, std::int32_t y, std::int32_t r, std::int32_t g,
                          std::int32_t b) {
  return {x, y, r, g, b, kEnemy};
}

class TGameFixture : public TScratchPlay {
 public:
  using Levels = std::map<int, std::vector<TLevelRecord>>;

  explicit TGameFixture(const Levels& levels, bool shipped = false) : TScratchPlay("cv_game") {
    if (shipped)
      std::filesystem::copy(std::filesystem::path(CV_SOURCE_DIR) / "Level", dir_ / "Level",
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    for (const auto& [n, bricks] : levels)
      EXPECT_EQ(WriteLevelFile((dir_ / "Level" / LevelName(n)).string(), bricks),
                TLevelWrite::kWritten);
    game = std::make_unique<TGame>(h.platform, images);
  }

  // Runs frames as the loop would; false once the loop would have ended.
  bool Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (game->Finished()) return false;
      game->Frame();
    }
    return true;
  }
  bool Shows(const std::string& text, float x, float y) const { return h.texts.Shows(text, x, y); }
  std::vector<std::string> Texts() const { return h.texts.Texts(); }
  int Enemies() {
    int n = 0;
    for (auto b : game->field.tlBrickList.ObjectEnumerator()) n += b->sFraction == kEnemy;
    return n;
  }

  std::unique_ptr<TGame> game;
};
