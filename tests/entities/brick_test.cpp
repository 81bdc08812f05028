/*
 * Checks how bricks are created, moved, drawn, destroyed, spaced apart and collided, plus the
 * truncating Distance they share. Most cases build bricks through a field fixture that creates
 * each brick and appends it to the field's brick list, so list order is creation order and several
 * results depend on it. A Player brick's Collide finds the first Enemy brick in its list within a
 * distance gate whose pixels overlap, then compares the two colour sums: equal removes the Enemy
 * brick and returns 1, unequal removes the Player brick and returns 0. Placement checks move
 * bricks that lie within forty of another to random in-bounds spots.
 */
#include "brick.h"

#include <gtest/gtest.h>

#include "distance.h"
#include "entities_fixture.h"

namespace {
using Bricks = std::vector<TBrick*>;

// The square root is cut, not rounded: (36, 10) gives √1396 ≈ 37.36, so 37; (30, 21) gives √1341 ≈
// 36.62, so 36.
TEST(DistanceTest, TruncatesTheEuclideanDistance) {
  struct Case {
    int x1, y1, x2, y2, want;
  } cases[] = {{0, 0, 3, 4, 5},
               {0, 0, 1, 1, 1},
               {0, 0, 36, 10, 37},
               {10, 10, 10, 10, 0},
               {0, 0, 30, 21, 36},
               {0, 0, 30, 22, 37},
               {5, 5, -31, 5, 36},
               // Far-flung level coordinates do not overflow.
               {-2000000000, 0, 2000000000, 0, 2147483647}};
  // The last case spans 4,000,000,000, beyond int, and comes back as int's largest value.
  for (const Case& c : cases)
    EXPECT_EQ(Distance(c.x1, c.y1, c.x2, c.y2), c.want) << c.x1 << "," << c.y1 << " " << c.x2;
}

TEST(BrickTest, CreateFillsEveryFieldAndJoinsTheList) {
  TFieldFixture f;
  auto a = f.Brick(512, 100, 248, 48, 48, "Enemy");
  auto b = f.Brick(1, 2, 255, 0, 1000, "Player");
  // The checksum is the plain sum of the components: 248 + 48 + 48 = 344, and 255 + 0 + 1000 =
  // 1255.
  EXPECT_EQ(a->iChecksum, 344);
  EXPECT_EQ(b->iChecksum, 1255);  // out-of-range components count as they are
  EXPECT_EQ(a->iSpeed, 3);
  EXPECT_EQ(f.Bricks(), (Bricks{a.get(), b.get()}));
}

TEST(BrickTest, MoveAndFallByFaction) {
  TFieldFixture f;
  auto player = f.Brick(0, 100, 0, 0, 0, "Player");
  auto enemy = f.Brick(0, 100, 0, 0, 0, "Enemy");
  auto inert = f.Brick(0, 100, 0, 0, 0, "enemy");
  // After one Move and one Fall each, Player has risen 3, Enemy has dropped 3, and the lower-case
  // "enemy" matches neither faction and stays.
  for (auto& b : {player, enemy, inert}) {
    b->Move();
    b->Fall();
  }
  EXPECT_EQ(player->iY, 97);
  EXPECT_EQ(enemy->iY, 103);
  EXPECT_EQ(inert->iY, 100);
}

// A Player brick beside an Enemy brick at an offset; does it hit?
TEST(CollideTest, DistanceGateAndPixelTest) {
  struct Case {
    int dx, dy, result;
    bool enemy_left;
  } cases[] = {{30, 0, 1, false}, {-31, 0, 1, false}, {32, 0, 0, true},  // 32: images side by side
               {30, 21, 0, true},  // in range, images apart vertically
               {0, 17, 1, false}, {0, 18, 0, true}};
  for (const Case& c : cases) {
    TFieldFixture f;
    auto enemy = f.Brick(200, 200, 0, 0, 255, "Enemy");
    auto player = f.Brick(200 + c.dx, 200 + c.dy, 255, 0, 0, "Player");
    EXPECT_EQ(player->Collide(), c.result) << c.dx << "," << c.dy;
    EXPECT_EQ(f.field.tlBrickList.Contains(enemy.get()), c.enemy_left) << c.dx << "," << c.dy;
  }
}

TEST(CollideTest, GateAt36And37WhateverTheOverlap) {
  // An image so wide that the pixels always overlap: only the distance decides.
  TFieldFixture f;
  // A 100 by 100 solid image makes every pair overlap in pixels, leaving the distance gate alone
  // to decide.
  auto wide = SolidImage(100, 100);
  auto enemy_at_36 = TBrick::Create(f.field, 36, 0, 1, 0, 0, wide, "Enemy");
  auto enemy_at_37 = TBrick::Create(f.field, 0, 37, 1, 0, 0, wide, "Enemy");
  // 35² + 12² = 37²: inside the box, so only the squared distance keeps it out.
  auto enemy_at_37_diagonal = TBrick::Create(f.field, 35, 12, 1, 0, 0, wide, "Enemy");
  auto player = TBrick::Create(f.field, 0, 0, 0, 2, 0, wide, "Player");
  // With the enemy at 36 set aside, only bricks 37 away remain; nothing is hit and the Player
  // brick stays.
  f.field.tlBrickList.Remove(enemy_at_36.get());
  EXPECT_EQ(player->Collide(), 0);  // only those 37 away are left: no hit
  EXPECT_TRUE(f.field.tlBrickList.Contains(player.get()));
  // Back in the list, the enemy at 36 passes the gate, but its sum 1 differs from the Player
  // brick's 2, so the Player brick is removed.
  f.field.tlBrickList.AddLast(enemy_at_36);
  EXPECT_EQ(player->Collide(), 0);  // 36 away, other checksum: the Player brick is lost
  EXPECT_FALSE(f.field.tlBrickList.Contains(player.get()));
}

TEST(CollideTest, ChecksumsMatchBySumAlone) {
  TFieldFixture f;
  auto blue = f.Brick(100, 100, 0, 0, 255, "Enemy");
  auto red = f.Brick(100, 110, 255, 0, 0, "Player");
  // Blue 255 and red 255 match on their sum alone, so the Enemy brick goes and the Player brick
  // stays.
  EXPECT_EQ(red->Collide(), 1);
  EXPECT_EQ(f.Bricks(), (Bricks{red.get()}));

  auto enemy = f.Brick(300, 100, 0, 0, 201, "Enemy");
  auto player = f.Brick(300, 110, 200, 0, 0, "Player");
  // Sums 201 and 200 differ, so the Player brick leaves the list while its object, still held
  // here, keeps its fields.
  EXPECT_EQ(player->Collide(), 0);
  EXPECT_EQ(f.Bricks(), (Bricks{red.get(), enemy.get()}));
  EXPECT_EQ(player->iY, 110);  // still usable by its holder
}

TEST(CollideTest, OnlyPlayerBricksTestAndOnlyEnemyBricksAreHit) {
  TFieldFixture f;
  auto enemy = f.Brick(100, 100, 1, 1, 1, "Enemy");
  auto other = f.Brick(100, 100, 1, 1, 1, "Player");
  auto inert = f.Brick(100, 100, 1, 1, 1, "Neutral");
  auto player = f.Brick(100, 100, 1, 1, 1, "Player");
  // Only Player bricks test; an Enemy or inert brick calling Collide changes nothing.
  EXPECT_EQ(enemy->Collide(), 0);
  EXPECT_EQ(inert->Collide(), 0);
  EXPECT_EQ(f.Bricks().size(), 4u);
  f.field.tlBrickList.Remove(enemy.get());
  EXPECT_EQ(player->Collide(), 0);  // another Player brick and an inert one: nothing
  EXPECT_EQ(f.Bricks(), (Bricks{other.get(), inert.get(), player.get()}));
}

TEST(CollideTest, EarlierEnemyInTheListDecides) {
  TFieldFixture f;
  auto wrong = f.Brick(100, 100, 0, 200, 0, "Enemy");
  auto right = f.Brick(104, 100, 255, 0, 0, "Enemy");
  auto player = f.Brick(102, 105, 255, 0, 0, "Player");
  // The earlier Enemy in range has sum 200, not 255, and decides at once: the Player brick is lost
  // though a matching Enemy follows.
  EXPECT_EQ(player->Collide(), 0);
  EXPECT_EQ(f.Bricks(), (Bricks{wrong.get(), right.get()}));
}

TEST(CollideTest, TwoPlayerBricksOnOneEnemyInOnePass) {
  TFieldFixture f;
  auto enemy = f.Brick(100, 100, 255, 0, 0, "Enemy");
  auto first = f.Brick(95, 105, 255, 0, 0, "Player");
  auto second = f.Brick(105, 105, 255, 0, 0, "Player");
  int hits = 0;
  // The first Player brick removes the Enemy brick, so the second finds nothing: one hit in the
  // whole pass.
  for (auto b : f.field.tlBrickList.ObjectEnumerator()) hits += b->Collide();
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(f.Bricks(), (Bricks{first.get(), second.get()}));
  // The first keeps rising and can hit again later.
  auto next = f.Brick(95, 90, 255, 0, 0, "Enemy");
  // The new Enemy brick is 15 above the first Player brick, well inside the gate, and sums match.
  EXPECT_EQ(first->Collide(), 1);
  EXPECT_FALSE(f.field.tlBrickList.Contains(next.get()));
}

TEST(BrickTest, DestroyTwiceIsHarmless) {
  TFieldFixture f;
  auto a = f.Brick(0, 0, 0, 0, 0, "Enemy");
  auto b = f.Brick(0, 0, 0, 0, 0, "Enemy");
  // A second Destroy on a brick already out of the list leaves the list unchanged.
  a->Destroy();
  a->Destroy();
  EXPECT_EQ(f.Bricks(), (Bricks{b.get()}));
}

TEST(BrickTest, DrawTintsExactlyAndLeavesTheColourWhite) {
  TFieldFixture f;
  auto brick = f.Brick(200, 100, 100, 100, 144, "Enemy");
  brick->Draw();
  TCanvas& canvas = f.h.platform.Canvas();
  EXPECT_EQ(canvas.Pixel(200, 100), (TRgb{100, 100, 144}));
  // The image is 32 by 18 with its handle at the centre, so its top-left pixel sits at (200 − 16,
  // 100 − 9); one pixel left is still background.
  EXPECT_EQ(canvas.Pixel(184, 91), (TRgb{100, 100, 144}));  // top-left corner
  EXPECT_EQ(canvas.Pixel(183, 91), (TRgb{0, 0, 0}));
  EXPECT_EQ(canvas.Color(), (TRgb{255, 255, 255}));
}

TEST(BrickTest, LoneBrickStaysWherePlaced) {
  TFieldFixture f;
  auto brick = f.Brick(10, 10, 0, 0, 0, "Enemy");
  // With no other brick there is nothing within range, so neither check moves or removes it.
  EXPECT_EQ(brick->BrickInRange(), 0);
  brick->ProofDistance();
  brick->SetAtPlace();
  EXPECT_EQ(f.Bricks(), (Bricks{brick.get()}));
  EXPECT_EQ(brick->iX, 10);
}

TEST(BrickTest, ProofDistanceRemovesABrickWithinForty) {
  TFieldFixture f;
  auto a = f.Brick(0, 0, 0, 0, 0, "Enemy");
  auto b = f.Brick(40, 0, 0, 0, 0, "Enemy");
  // c is 41 from a and about 57 from b, so it is out of range; b is exactly 40 from a and removes
  // itself.
  auto c = f.Brick(0, 41, 0, 0, 0, "Enemy");
  EXPECT_EQ(c->BrickInRange(), 0);
  c->ProofDistance();
  b->ProofDistance();
  EXPECT_EQ(f.Bricks(), (Bricks{a.get(), c.get()}));
}

TEST(BrickTest, SetAtPlaceStaysInBoundsAndGivesUpAfterFiveMoves) {
  TFieldFixture f;
  // The seed fixes the random places; bricks every 40 across the field leave no place out of
  // range.
  f.h.platform.Random().Seed(7);
  // Bricks everywhere: every new place is near one, so the brick moves five times.
  for (int y = 0; y <= 768; y += 40)
    for (int x = 0; x <= 1024; x += 40) f.Brick(x, y, 0, 0, 0, "Enemy");
  auto brick = f.Brick(0, 0, 0, 0, 0, "Enemy");
  brick->SetAtPlace();
  EXPECT_FALSE(f.field.tlBrickList.Contains(brick.get()));
  // Each new place lies within x 100 to 924 and y 50 to 568, even after the brick gives up and
  // leaves the list.
  EXPECT_GE(brick->iX, 100);
  EXPECT_LE(brick->iX, 924);
  EXPECT_GE(brick->iY, 50);
  EXPECT_LE(brick->iY, 568);

  // With room elsewhere it settles in bounds and stays in the list.
  TFieldFixture g;
  g.h.platform.Random().Seed(3);
  auto near = g.Brick(500, 300, 0, 0, 0, "Enemy");
  // Ten from its neighbour, the brick is moved to a place with no brick in range, and both stay in
  // the list.
  auto moved = g.Brick(510, 300, 0, 0, 0, "Enemy");
  moved->SetAtPlace();
  ASSERT_TRUE(g.field.tlBrickList.Contains(moved.get()));
  EXPECT_EQ(moved->BrickInRange(), 0);
  EXPECT_NE(moved->iX, 510);
  EXPECT_TRUE(g.field.tlBrickList.Contains(near.get()));
}
}  // namespace
