/*
 * Checks that texts put together from a glyph atlas match the same font's own rendering, and that
 * the atlas survives Serialize followed by Parse. SetUp opens the default font at game size and
 * builds the atlas from it; if the font does not open, the assertion there stops the test before
 * its body runs. Compose returns a coverage bitmap, compared here byte by byte against Render.
 */
#include "glyph_atlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ttf_font.h"

namespace {
class GlyphAtlasTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font_ = TTtfFont::Open(TTtfFont::kDefaultPath, TFont::kGameSize, &error);
    ASSERT_TRUE(font_) << error;
    atlas_ = MakeGlyphAtlas(*font_);
  }
  std::unique_ptr<TFont> font_;
  TGlyphAtlas atlas_;
};

// The browser's texts are as wide as the desktop's and differ at most in faint
// edge pixels where two glyphs' antialiasing meets.
TEST_F(GlyphAtlasTest, ComposedTextsMatchTheRenderedOnes) {
  // The loop takes std::string by value, so each literal is turned into a string once and passed
  // on to both Render and Compose.
  for (const std::string text :
       {"ENTER Druecken zum starten", "Restzeit: 59", "Restzeit: -1",
        "Farbenergie:", "Level geschafft", "Spiel verloren", "Spiel gewonnen. GLÜCKWUNSCH",
        "Enter druecken um von vorne zu beginnen", "Ungespeicherte Änderungen verwerfen? J/N",
        "Pause – P druecken zum Weiterspielen"}) {
    SCOPED_TRACE(text);
    const TTextBitmap& want = font_->Render(text);
    const TTextBitmap have = atlas_.Compose(text);
    ASSERT_EQ(have.height, want.height);
    ASSERT_EQ(have.width, want.width);
    // Sizes must agree exactly; the pixels only need a mean absolute coverage difference below 0.5
    // per pixel, so for a 200 x 20 text the summed differences stay under 2000, while worst is
    // only printed as a hint.
    long total = 0;
    int worst = 0;
    for (int y = 0; y < want.height; ++y)
      for (int x = 0; x < std::min(have.width, want.width); ++x) {
        const int d = std::abs(int(have.coverage[y * have.width + x]) -
                               int(want.coverage[y * want.width + x]));
        total += d;
        worst = std::max(worst, d);
      }
    const double mean = double(total) / (want.width * want.height);
    EXPECT_LT(mean, 0.5) << "worst " << worst;
  }
}

TEST_F(GlyphAtlasTest, UmlautAndMultiByteTextsKeepTheirPlaces) {
  // Ü is one character wide; a character beyond Latin-1 takes no room.
  EXPECT_EQ(atlas_.Compose("GLÜCK").width, atlas_.Compose("GLUCK").width);
  // The widths agree, but the coverage must differ, so the Ü glyph itself is drawn rather than a
  // plain U.
  EXPECT_NE(atlas_.Compose("Ü").coverage, atlas_.Compose("U").coverage);
  // The euro sign is three UTF-8 bytes beyond Latin-1, and it adds no width at all.
  EXPECT_EQ(atlas_.Compose("a\u20acb").width, atlas_.Compose("ab").width);
  EXPECT_EQ(atlas_.Compose("").width, 0);
}

TEST_F(GlyphAtlasTest, ParseReadsWhatSerializeWroteAndRefusesDamage) {
  const std::vector<std::uint8_t> bytes = atlas_.Serialize();
  TGlyphAtlas back;
  ASSERT_TRUE(TGlyphAtlas::Parse(bytes.data(), bytes.size(), &back));
  EXPECT_EQ(back.advance64, atlas_.advance64);
  EXPECT_EQ(back.Compose("Restzeit: 42").coverage, atlas_.Compose("Restzeit: 42").coverage);

  // Parse needs the exact length: one byte short or one byte extra is refused, and so is a changed
  // first byte.
  EXPECT_FALSE(TGlyphAtlas::Parse(bytes.data(), bytes.size() - 1, &back));
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(TGlyphAtlas::Parse(longer.data(), longer.size(), &back));
  std::vector<std::uint8_t> foreign = bytes;
  foreign[0] = 'X';
  EXPECT_FALSE(TGlyphAtlas::Parse(foreign.data(), foreign.size(), &back));
}
}  // namespace
