// H in the editor shows the game's brick marks, and the play-test keeps the
// same setting both ways.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "rules.h"

namespace {

// Whether every solid pixel of image, centred on (x, y), shows on the canvas as it is.
bool ShowsImage(const TCanvas& canvas, const TImage& image, int x, int y) {
  const int left = x - int(image.handle_x), top = y - int(image.handle_y);
  for (int iy = 0; iy < image.height; ++iy)
    for (int ix = 0; ix < image.width; ++ix) {
      const std::uint8_t* p = &image.rgba[(std::size_t(iy) * image.width + ix) * 4];
      if (image.Solid(ix, iy) && canvas.Pixel(left + ix, top + iy) != TRgb{p[0], p[1], p[2]})
        return false;
    }
  return true;
}

TEST(EditorAssistsTest, HMarksTheBricksHereAndInThePlayTestAndTheSettingComesBack) {
  // A red brick takes the dark 1, a brick of the blue button's sum the light 3.
  TEditorFixture f(
      1, {{1, LevelBytes({{300, 200, 248, 48, 48, kEnemy}, {500, 200, 100, 100, 147, kEnemy}})}});
  f.Frames();
  const std::vector<std::uint32_t> plain(f.h.platform.Canvas().Data(),
                                         f.h.platform.Canvas().Data() + 1024 * 768);
  f.Key(rules::kAssistsKey);
  const TMarkImages& marks = f.images.marks;
  EXPECT_TRUE(ShowsImage(f.h.platform.Canvas(), *marks.dark[1], 300, 200));
  EXPECT_TRUE(ShowsImage(f.h.platform.Canvas(), *marks.light[3], 500, 200));

  f.Key(Letter('P'));
  ASSERT_EQ(f.editor->Mode(), TEditor::TMode::kPlayTest);
  f.Frames();
  EXPECT_TRUE(f.editor->PlayTest()->AssistsOn());
  EXPECT_TRUE(ShowsImage(f.h.platform.Canvas(), *marks.dark[1], 300, 200));
  // Off in the play-test, off back in the edit, and the frame as it was.
  f.Key(rules::kAssistsKey);
  f.Key(rules::kQuitKey);
  ASSERT_EQ(f.editor->Mode(), TEditor::TMode::kEdit);
  f.Frames();
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), f.h.platform.Canvas().Data()));
}

}  // namespace
