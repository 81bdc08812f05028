#pragma once
// The headless platform with the game's images and font, working in a
// scratch folder with an empty Level/ of its own, as the game works in its
// program's folder. The folder goes when the fixture does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "headless.h"
#include "image_set.h"
#include "ttf_font.h"

class TScratchPlay {
 public:
  explicit TScratchPlay(const std::string& name) : old_cwd_(std::filesystem::current_path()) {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           (name + "_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir_ / "Level");
    std::string error;
    EXPECT_TRUE(LoadImageSet(images, &error, CV_SOURCE_DIR)) << error;
    font = TTtfFont::Open(TTtfFont::kDefaultPath, TFont::kGameSize, &error);
    h.platform.Canvas().SetFont(font.get());
    std::filesystem::current_path(dir_);
    h.backend.SetClock(5000);
  }
  ~TScratchPlay() {
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(dir_);
  }

  THeadless h;
  TImageSet images;
  std::unique_ptr<TFont> font;

 protected:
  std::filesystem::path old_cwd_, dir_;
};
