#include <gtest/gtest.h>

#include "game_fixture.h"
#include "marks.h"
#include "player_data.h"
#include "settings_file.h"

namespace {
constexpr int kEnter = rules::kStartKey, kAssists = rules::kAssistsKey;

// Whether every solid pixel of image, centred on (x, y), shows on the canvas as it is.
bool ShowsImage(const TCanvas& canvas, const TImage& image, int x, int y) {
  const int left = x - int(image.handle_x), top = y - int(image.handle_y);
  for (int iy = 0; iy < image.height; ++iy)
    for (int ix = 0; ix < image.width; ++ix) {
      const std::uint8_t* p = &image.rgba[(std::size_t(iy) * image.width + ix) * 4];
      if (p[3] >= 128 && canvas.Pixel(left + ix, top + iy) != TRgb{p[0], p[1], p[2]}) return false;
    }
  return true;
}

// The ring's lowest solid pixel below its centre, as an offset from the centre.
int RingBottom(const TImage& ring) {
  const int x = int(ring.handle_x);
  for (int y = ring.height - 1; y >= 0; --y)
    if (ring.rgba[(std::size_t(y) * ring.width + x) * 4 + 3] >= 128) return y - int(ring.handle_y);
  return 0;
}

TEST(MarksTest, HMarksEachBrickWithItsButtonOrACrossAndHAgainGivesBackTheExactFrame) {
  struct Case {
    TRgb colour;
    int mark;   // 0: the cross
    bool dark;  // the dark mark, for a light brick
  } cases[] = {
      {{248, 48, 48}, 1, true},    {{200, 120, 24}, 1, true},  {{160, 24, 160}, 1, false},
      {{47, 247, 47}, 2, true},    {{21, 120, 200}, 2, false}, {{114, 113, 114}, 2, false},
      {{49, 49, 249}, 3, false},   {{49, 149, 149}, 3, true},  {{100, 100, 147}, 3, false},
      {{100, 100, 100}, 0, false}, {{255, 255, 255}, 0, true}, {{248, 48, 49}, 0, true},
  };
  std::vector<TLevelRecord> bricks;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TRgb& c = cases[i].colour;
    bricks.push_back(Enemy(150 + 60 * std::int32_t(i), 200, c.r, c.g, c.b));
  }
  TGameFixture f({{1, bricks}});
  f.Frames();
  const std::vector<std::uint32_t> before(f.h.platform.Canvas().Data(),
                                          f.h.platform.Canvas().Data() + 1024 * 768);
  f.h.backend.PressKey(kAssists);
  f.Frames();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const auto& marks = f.images.marks;
    EXPECT_TRUE(ShowsImage(f.h.platform.Canvas(), *(c.dark ? marks.dark : marks.light)[c.mark],
                           bricks[i].x, bricks[i].y))
        << "brick " << i;
  }
  f.h.backend.PressKey(kAssists);
  f.Frames();
  const std::vector<std::uint32_t> after(f.h.platform.Canvas().Data(),
                                         f.h.platform.Canvas().Data() + 1024 * 768);
  EXPECT_TRUE(before == after);
}

// Off until H; every H is written at once, beside the file's other settings,
// and the next game starts with it.
TEST(AssistsSettingTest, HIsKeptWithThePlayersOtherSettings) {
  TGameFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  const std::string folder = (std::filesystem::current_path() / "data").string();
  ASSERT_EQ(WriteSettings(SettingsPath(folder), {{"sound", "off"}}), 0);
  f.game = MakePlayersGame(f.h.platform, f.images, TPlayerSetup{folder});
  EXPECT_FALSE(f.game->AssistsOn());
  f.h.backend.PressKey(kAssists);
  f.Frames();
  EXPECT_EQ(ReadSettings(SettingsPath(folder)), (TSettings{{"assists", "on"}, {"sound", "off"}}));
  EXPECT_TRUE(MakePlayersGame(f.h.platform, f.images, TPlayerSetup{folder})->AssistsOn());
  // Without a folder there is nothing to keep, and nothing is written.
  f.game = MakePlayersGame(f.h.platform, f.images, TPlayerSetup{});
  EXPECT_FALSE(f.game->AssistsOn());
  f.h.backend.PressKey(kAssists);
  f.Frames();
  EXPECT_TRUE(f.game->AssistsOn());
  EXPECT_EQ(ReadSettings(SettingsPath(folder)).at("assists"), "on");
}

// Only "on" turns them on at the start: H writes "off" too.
TEST(AssistsSettingTest, StartsOnlyWhenTheSettingSaysOn) {
  const std::pair<const char*, bool> cases[] = {
      {"assists=on\n", true}, {"assists=off\n", false}, {"assists=\n", false}, {"", false}};
  TGameFixture f({});
  const std::string folder = (std::filesystem::current_path() / "data").string();
  std::filesystem::create_directories(folder);
  for (const auto& [text, on] : cases) {
    SCOPED_TRACE(text);
    std::ofstream(SettingsPath(folder)) << text;
    EXPECT_EQ(MakePlayersGame(f.h.platform, f.images, TPlayerSetup{folder})->AssistsOn(), on);
  }
}

class TrailFixture : public testing::Test {
 protected:
  // Fires one red volley at the given points, the assists on or off.
  TrailFixture(const std::vector<TLevelRecord>& level) : f({{1, level}}) {}
  void Fire(const std::vector<std::pair<int, int>>& points, bool assists) {
    f.game->SetAssists(assists);
    f.h.backend.PressKey(kEnter);
    f.Frames();
    f.h.backend.MouseButton(true);
    for (auto [x, y] : points) {
      f.h.backend.MoveMouse(x, y);
      f.Frames();
    }
    f.h.backend.MouseButton(false);
    f.Frames();
  }
  TRgb At(int x, int y) const { return f.h.platform.Canvas().Pixel(x, y); }
  TGameFixture f;
};

class TrailTest : public TrailFixture {
 protected:
  TrailTest() : TrailFixture({Enemy(900, 100, 47, 247, 47), Enemy(300, 500, 47, 247, 47)}) {}
};

TEST_F(TrailTest, EachPointShowsAFaintRingUntilItsBrickHasRisenPastIt) {
  Fire({{300, 300}, {400, 200}}, true);
  const int bottom = RingBottom(*f.images.ring);
  const TRgb faint{124, 24, 24}, black{0, 0, 0};
  EXPECT_EQ(At(300, 300 + bottom), faint);
  EXPECT_EQ(At(400, 200 + bottom), faint);
  // The brick bound for (300, 300) is lost to the green enemy below it, and its ring goes.
  std::shared_ptr<TBrick> lost, risen;
  for (auto b : f.game->field.tlBrickList.ObjectEnumerator())
    if (b->sFraction == kPlayer) (b->iX == 300 ? lost : risen) = b;
  ASSERT_TRUE(lost && risen);
  while (f.game->field.tlBrickList.Count() == 4) ASSERT_TRUE(f.Frames());
  EXPECT_EQ(At(300, 300 + bottom), black);
  EXPECT_EQ(At(400, 200 + bottom), faint);
  // The other stays until its brick is above its point.
  while (risen->iY > 200 + 30) {
    EXPECT_EQ(At(400, 200 + bottom), faint) << "brick at " << risen->iY;
    ASSERT_TRUE(f.Frames());
  }
  // The last frame it shows is the one that brings the brick to its point;
  // neither the brick nor its mark reaches down to the ring's lowest pixel.
  while (risen->iY > 200) ASSERT_TRUE(f.Frames());
  ASSERT_EQ(risen->iY, 200);
  EXPECT_EQ(At(400, 200 + bottom), faint);
  f.Frames();
  EXPECT_EQ(At(400, 200 + bottom), black);
}

TEST_F(TrailTest, OffDrawsNoRing) {
  Fire({{300, 300}}, false);
  EXPECT_EQ(At(300, 300 + RingBottom(*f.images.ring)), (TRgb{0, 0, 0}));
}

class FlashTest : public TrailFixture {
 protected:
  FlashTest() : TrailFixture({Enemy(300, 200, 47, 247, 47)}) {}
};

TEST_F(FlashTest, ALostBrickFlashesItsColourAndTheEnemysForAFewFramesWhereItWasLost) {
  Fire({{300, 200}}, true);
  std::shared_ptr<TBrick> player;
  for (auto b : f.game->field.tlBrickList.ObjectEnumerator()) player = b;
  while (f.game->field.tlBrickList.Count() == 2) ASSERT_TRUE(f.Frames());
  ASSERT_EQ(f.Enemies(), 1);  // lost, and the green enemy stays
  // Below the enemy, on the ring centred where the brick was lost.
  const int x = player->iX, y = player->iY + RingBottom(*f.images.ring);
  const TRgb red{248, 48, 48}, green{47, 247, 47};
  EXPECT_EQ(At(x, y), red);
  bool green_shown = false;
  for (int frame = 1; frame < TAssists::kFlashFrames; ++frame) {
    f.Frames();
    const TRgb c = At(x, y);
    EXPECT_TRUE(c == red || c == green) << "frame " << frame;
    green_shown = green_shown || c == green;
  }
  EXPECT_TRUE(green_shown);
  f.Frames();
  EXPECT_EQ(At(x, y), (TRgb{0, 0, 0}));
}

TEST_F(FlashTest, OffDrawsNoFlash) {
  Fire({{300, 200}}, false);
  std::shared_ptr<TBrick> player;
  for (auto b : f.game->field.tlBrickList.ObjectEnumerator()) player = b;
  while (f.game->field.tlBrickList.Count() == 2) ASSERT_TRUE(f.Frames());
  EXPECT_EQ(At(player->iX, player->iY + RingBottom(*f.images.ring)), (TRgb{0, 0, 0}));
}
}  // namespace
