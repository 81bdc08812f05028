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

struct TBrickRecord {
  int x, y, r, g, b;
  std::string faction = "Enemy";
};

inline void WriteLevel(const std::filesystem::path& file, const std::vector<TBrickRecord>& bricks) {
  std::ofstream out(file, std::ios::binary);
  auto put = [&out](std::int32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((std::uint32_t(v) >> (8 * i)) & 0xff));
  };
  for (const TBrickRecord& b : bricks) {
    put(3);
    out << "New";
    for (int v : {b.x, b.y, b.r, b.g, b.b}) put(v);
    put(std::int32_t(b.faction.size()));
    out << b.faction;
  }
}

class TGameFixture {
 public:
  using Levels = std::map<int, std::vector<TBrickRecord>>;

  explicit TGameFixture(const Levels& levels, bool shipped = false)
      : old_cwd_(std::filesystem::current_path()) {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("cv_game_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir_ / "Level");
    if (shipped)
      std::filesystem::copy(std::filesystem::path(CV_SOURCE_DIR) / "Level", dir_ / "Level",
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    for (const auto& [n, bricks] : levels) WriteLevel(dir_ / "Level" / LevelName(n), bricks);
    std::string error;
    EXPECT_TRUE(LoadImageSet(images, &error, CV_SOURCE_DIR)) << error;
    font = TFont::Open(TFont::kDefaultPath, 13, &error);
    h.platform.Canvas().SetFont(font.get());
    std::filesystem::current_path(dir_);
    h.backend.SetClock(5000);
    game = std::make_unique<TGame>(h.platform, images);
  }
  ~TGameFixture() {
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(dir_);
  }

  static std::string LevelName(int n) { return "Level" + std::to_string(n) + ".dat"; }

  // Runs frames as the loop would; false once the loop would have ended.
  bool Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (game->Finished()) return false;
      game->Frame();
    }
    return true;
  }
  bool Shows(const std::string& text, float x, float y) const {
    for (const auto& call : h.platform.Canvas().TextLog())
      if (call.text == text && call.x == x && call.y == y) return true;
    return false;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& call : h.platform.Canvas().TextLog()) out.push_back(call.text);
    return out;
  }
  int Enemies() {
    int n = 0;
    for (auto b : game->field.tlBrickList.ObjectEnumerator()) n += b->sFraction == kEnemy;
    return n;
  }

  THeadless h;
  TImageSet images;
  std::unique_ptr<TFont> font;
  std::unique_ptr<TGame> game;

 private:
  std::filesystem::path old_cwd_, dir_;
};
