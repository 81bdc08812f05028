#include "brick_pass.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "headless.h"

namespace {

// The countdown runs out between the first brick and the second: only the
// bricks after that moment fall in this pass.
TEST(BrickPassTest, ACountdownEndingDuringThePassDropsOnlyTheBricksAfterIt) {
  THeadless h;
  TPlayfield field(h.platform);
  auto image = SolidImage(32, 18);
  std::vector<std::shared_ptr<TBrick>> bricks;
  bricks.reserve(3);
  for (int i = 0; i < 3; ++i)
    bricks.push_back(TBrick::Create(field, 100 + 200 * i, 100, 248, 48, 48, image, kEnemy));
  int asked = 0;
  BrickPass(field, [&] { return ++asked > 1; });
  EXPECT_EQ(asked, 3);  // once for each brick
  EXPECT_EQ(bricks[0]->iY, 100);
  EXPECT_EQ(bricks[1]->iY, 100 + bricks[1]->iSpeed);
  EXPECT_EQ(bricks[2]->iY, 100 + bricks[2]->iSpeed);
}

}  // namespace
