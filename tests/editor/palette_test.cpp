// Every look-alike falls to its own button and to no other, and the colours
// of one button can be told apart.
#include "palette.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "rules.h"

namespace {

TEST(PaletteTest, LookAlikesShareTheButtonsChecksumAndDiffer) {
  for (std::size_t b = 0; b < rules::kButtons.size(); ++b) {
    const std::vector<TBrickColour>& colours = LookAlikes(b);
    ASSERT_GE(colours.size(), 3u);
    const rules::TButtonRule& button = rules::kButtons[b];
    EXPECT_EQ(colours[0], (TBrickColour{button.red, button.green, button.blue}));
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const TBrickColour& c = colours[i];
      EXPECT_EQ(c.Checksum(), button.Checksum()) << "button " << b + 1 << " colour " << i;
      for (std::int32_t v : {c.red, c.green, c.blue}) EXPECT_TRUE(v >= 0 && v <= 255);
      // Visibly different: some component at least 40 apart from every other colour's.
      for (std::size_t j = 0; j < i; ++j) {
        const TBrickColour& d = colours[j];
        const int apart = std::max(
            {std::abs(c.red - d.red), std::abs(c.green - d.green), std::abs(c.blue - d.blue)});
        EXPECT_GE(apart, 40) << "button " << b + 1 << " colours " << j << " and " << i;
      }
    }
  }
}

}  // namespace
