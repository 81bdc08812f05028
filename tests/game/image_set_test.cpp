/*
 * Checks that LoadImageSet fills all seven image slots from the source tree's gfx folder, each
 * with its handle at the image's centre, and that a missing or truncated file fails the load with
 * an error naming the file and the reason. TGfxCopy gives each failing case its own copy of gfx in
 * a temporary folder keyed by process id, which that case then damages.
 */
#include "image_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "png_io.h"

namespace fs = std::filesystem;

namespace {
struct TGfxCopy {
  fs::path dir = fs::temp_directory_path() / ("cv_gfx_" + std::to_string(getpid()));
  TGfxCopy() {
    // Clearing first lets a folder left over under the same process id not get in the way of the
    // copy.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(CV_SOURCE_DIR) / "gfx", dir / "gfx");
  }
  ~TGfxCopy() { fs::remove_all(dir); }
};

TEST(ImageSetTest, LoadsAllSevenWithCentredHandlesInTheirSlots) {
  TImageSet set;
  std::string error;
  ASSERT_TRUE(LoadImageSet(set, &error, CV_SOURCE_DIR)) << error;
  for (const auto& image :
       {set.tiBrickImage, set.tiButtonImage, set.tiButtonSelectedImage, set.tiEnergyImage,
        set.tiNumberImages[0], set.tiNumberImages[1], set.tiNumberImages[2]}) {
    ASSERT_TRUE(image);
    EXPECT_FLOAT_EQ(image->handle_x, image->width * 0.5f);
    EXPECT_FLOAT_EQ(image->handle_y, image->height * 0.5f);
  }
  // Slot 0 holds Number1.png, slot 2 Number3.png.
  TImageResult three = LoadImage(std::string(CV_SOURCE_DIR) + "/gfx/Number3.png", true);
  // Comparing against a fresh load of Number3.png shows the slots run from Number1 at 0 to Number3
  // at 2.
  EXPECT_EQ(set.tiNumberImages[2]->rgba, three.image->rgba);
  EXPECT_NE(set.tiNumberImages[0]->rgba, three.image->rgba);
}

TEST(ImageSetTest, MissingOrBrokenImageIsNamedWithTheReason) {
  struct Case {
    const char* file;
    bool truncate;  // else delete
    const char* reason;
  } cases[] = {{"Energy.png", false, "No such file"}, {"Number2.png", true, "truncated"}};
  for (const Case& c : cases) {
    TGfxCopy copy;
    const fs::path file = copy.dir / "gfx" / c.file;
    // Halving the size cuts the PNG short instead of removing it, so the reason reported differs.
    if (c.truncate)
      fs::resize_file(file, fs::file_size(file) / 2);
    else
      fs::remove(file);
    TImageSet set;
    std::string error;
    EXPECT_FALSE(LoadImageSet(set, &error, copy.dir.string()));
    EXPECT_NE(error.find(std::string("gfx/") + c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}
}  // namespace
