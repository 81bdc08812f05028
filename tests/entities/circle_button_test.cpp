/*
 * Exercises the colour buttons and the aiming circles on a TFieldFixture playfield. TButtonFixture
 * adds three buttons through CreateButtons, and its Step wipes the canvas before each CircleStep
 * so pixel checks see only that frame's drawing. Button tests read positions, checksums, selection
 * and drawn images, and feed key presses through the headless backend into CheckNumberKeys. Circle
 * tests run Step in sequence: held steps lay circles while spacing and colour energy allow, and a
 * released step turns every circle into a brick. TEventLog records what CircleStep reports on each
 * step.
 */
#include <gtest/gtest.h>

#include "button.h"
#include "circle.h"
#include "entities_fixture.h"

namespace {
// The playfield with its three buttons: plain 64 x 32 bases (grey, and white
// when selected) and 16 x 20 number images, as the game makes them.
struct TButtonFixture : TFieldFixture {
  std::shared_ptr<TImage> base = SolidImage(64, 32, 128, 128, 128);
  std::shared_ptr<TImage> selected = SolidImage(64, 32, 255, 255, 255);
  std::shared_ptr<TImage> number = SolidImage(4, 4, 255, 255, 255);
  TButtonFixture() {
    // All three buttons share one number image; only the base and selected images are told apart
    // later.
    const TButton::Image numbers[3] = {number, number, number};
    CreateButtons(field, base, selected, numbers);
  }
  TButton* Selected() { return SelectedButton(field).get(); }
  // One circle step as a playing frame runs it, on a fresh canvas.
  void Step(int x, int y, bool down) {
    h.platform.Cls();
    CircleStep(field, x, y, down);
  }
  std::vector<std::pair<int, int>> Circles() {
    std::vector<std::pair<int, int>> out;
    // Circles come back in list order, which the Points comparisons rely on.
    for (auto c : field.tlCircleList.ObjectEnumerator()) out.emplace_back(c->iX, c->iY);
    return out;
  }
};

using Points = std::vector<std::pair<int, int>>;

TEST(ButtonTest, ThreeButtonsAlongTheBottomFirstSelected) {
  TButtonFixture f;
  struct Want {
    int x, y, r, g, b, sum;
  } want[] = {
      {40, 750, 248, 48, 48, 344}, {512, 750, 47, 247, 47, 341}, {984, 750, 49, 49, 249, 347}};
  int i = 0;
  for (auto button : f.field.tlButtonList.ObjectEnumerator()) {
    EXPECT_EQ(button->Number, i + 1);
    EXPECT_EQ(button->iX, want[i].x);
    EXPECT_EQ(button->iY, want[i].y);
    EXPECT_EQ(button->iChecksum, want[i].sum);
    EXPECT_EQ(button->iIsSelected, i == 0);
    // Compares image pointers: only button 1 starts on the selected image.
    EXPECT_EQ(button->tiDrawnImage, i == 0 ? f.selected : f.base);
    ++i;
  }
  EXPECT_EQ(i, 3);
}

TEST(ButtonTest, NumberKeysSelectTheLastInKeyOrder) {
  struct Case {
    std::vector<int> keys;
    int selected;
  } cases[] = {{{50, 51}, 3}, {{51, 50}, 3}, {{50}, 2}, {{49}, 1}, {{97, 98, 99}, 1}, {{}, 1}};
  for (const Case& c : cases) {
    TButtonFixture f;
    for (int key : c.keys) f.h.backend.PressKey(key);
    CheckNumberKeys(f.field, f.h.platform.TakeInput());
    EXPECT_EQ(f.Selected()->Number, c.selected);
    for (auto b : f.field.tlButtonList.ObjectEnumerator())
      EXPECT_EQ(b->tiDrawnImage, b->iIsSelected ? b->tiSelectedImage : b->tiMainImage);
  }
}

TEST(ButtonTest, HeldDigitSelectsOnce) {
  TButtonFixture f;
  f.h.backend.KeyDown(50);
  CheckNumberKeys(f.field, f.h.platform.TakeInput());
  f.field.tbButton1->SelectThis();
  // The second KeyDown is flagged as a repeat of the held key, which must not select button 2
  // again after SelectThis moved the choice to button 1.
  f.h.backend.KeyDown(50, true);
  CheckNumberKeys(f.field, f.h.platform.TakeInput());
  EXPECT_EQ(f.Selected()->Number, 1);
}

TEST(ButtonTest, DrawShowsTheTintedBaseAndTheNumberOnTop) {
  TButtonFixture f;
  DrawButtons(f.field);
  TCanvas& canvas = f.h.platform.Canvas();
  EXPECT_EQ(canvas.Pixel(40 - 20, 750), (TRgb{248, 48, 48}));   // selected: white base, tinted
  // The grey 128 base scaled by button 2's tint gives 23, 123, 23.
  EXPECT_EQ(canvas.Pixel(512 - 20, 750), (TRgb{23, 123, 23}));  // unselected grey base
  EXPECT_EQ(canvas.Pixel(984, 750), (TRgb{255, 255, 255}));     // the number, untinted
  // Drawing leaves the canvas colour back at white.
  EXPECT_EQ(canvas.Color(), (TRgb{255, 255, 255}));
}

TEST(CircleTest, SpacingDecidesWhichCirclesStay) {
  struct Case {
    int dx, dy;
    bool stays;
  } cases[] = {{38, 0, true}, {37, 0, false}, {27, 27, true}, {26, 27, false}, {0, -38, true}};
  for (const Case& c : cases) {
    TButtonFixture f;
    f.Step(100, 100, true);
    f.Step(100 + c.dx, 100 + c.dy, true);
    EXPECT_EQ(f.field.tlCircleList.Count(), c.stays ? 2u : 1u) << c.dx << "," << c.dy;
    // Each laid circle costs 10: 120 after one, 110 after two.
    EXPECT_EQ(f.field.iColorEnergy, c.stays ? 110 : 120) << c.dx << "," << c.dy;
  }
}

TEST(CircleTest, TooCloseToTwoRemovesItselfOnceAndSpendsNothing) {
  TButtonFixture f;
  f.Step(100, 100, true);
  f.Step(140, 100, true);
  auto late = TCircle::Create(f.field, 120, 100);
  // The new circle sits 20 from both neighbours; after ProofDistance gives 0 the list holds only
  // the first two.
  EXPECT_EQ(late->ProofDistance(), 0);
  EXPECT_EQ(f.Circles(), (Points{{100, 100}, {140, 100}}));
  f.Step(120, 100, true);
  // A step on that crowded spot lays nothing and spends nothing.
  EXPECT_EQ(f.field.iColorEnergy, 110);
  EXPECT_EQ(f.Circles(), (Points{{100, 100}, {140, 100}}));
}

TEST(CircleTest, EnergyLimitsTheVolleyWhileDiscsStillDraw) {
  TButtonFixture f;
  for (int i = 0; i < 14; ++i) f.Step(50 + 40 * i, 300, true);
  // Thirteen circles at 10 each use up all 130 energy, so the fourteenth step lays none.
  EXPECT_EQ(f.field.tlCircleList.Count(), 13u);
  EXPECT_EQ(f.field.iColorEnergy, 0);
  // The 14th attempt made nothing, while all 13 discs were drawn in its frame.
  TCanvas& canvas = f.h.platform.Canvas();
  EXPECT_EQ(canvas.Pixel(50 + 5, 305), (TRgb{248, 48, 48}));
  EXPECT_EQ(canvas.Pixel(50 + 40 * 12 + 5, 305), (TRgb{248, 48, 48}));
  // The fourteenth spot stays black though that frame drew the other discs.
  EXPECT_EQ(canvas.Pixel(50 + 40 * 13 + 5, 305), (TRgb{0, 0, 0}));

  TButtonFixture g;
  g.field.iColorEnergy = 10;
  g.Step(10, 10, true);
  g.Step(100, 10, true);
  // With 10 energy only the first circle is laid; the second step is starved.
  EXPECT_EQ(g.field.tlCircleList.Count(), 1u);
  EXPECT_EQ(g.field.iColorEnergy, 0);
}

TEST(CircleTest, ReleaseFiresTheVolleyInTheColourSelectedThen) {
  TButtonFixture f;
  f.Step(100, 200, true);
  f.Step(150, 210, true);
  f.Step(-30, 900, true);  // dragged outside the window
  f.field.tbButton3->SelectThis();
  // Too close to the circle laid there earlier, so nothing new is laid, yet the redraw already
  // uses button 3's blue.
  f.Step(150, 210, true);  // every disc takes the new colour at once
  EXPECT_EQ(f.h.platform.Canvas().Pixel(105, 205), (TRgb{49, 49, 249}));
  f.field.tbButton2->SelectThis();
  f.Step(0, 0, false);
  EXPECT_EQ(f.h.platform.Canvas().Pixel(105, 205), (TRgb{0, 0, 0}));  // no disc on release
  EXPECT_TRUE(f.field.tlCircleList.IsEmpty());
  std::vector<std::tuple<int, int, int, std::string>> bricks;
  for (auto b : f.field.tlBrickList.ObjectEnumerator())
    bricks.emplace_back(b->iX, b->iY, b->iChecksum, b->sFraction);
  using B = std::tuple<int, int, int, std::string>;
  // Each brick starts 768 below its circle (200 to 968, 900 to 1668) and takes button 2's checksum
  // 341, the colour selected at release.
  EXPECT_EQ(bricks, (std::vector<B>{B{100, 968, 341, "Player"}, B{150, 978, 341, "Player"},
                                    B{-30, 1668, 341, "Player"}}));
  EXPECT_EQ(f.field.tlBrickList.ToVector()[0]->tiImage, f.brick_image);
  // 130 minus three circles at 10 each.
  EXPECT_EQ(f.field.iColorEnergy, 100);  // firing gives nothing back
  f.Step(0, 0, false);                   // later frames fire nothing
  EXPECT_EQ(f.field.tlBrickList.Count(), 3u);
}

// What the step tells its listener, one letter a report: L laid, S starved,
// F and the number of bricks fired.
struct TEventLog : TCircleEvents {
  std::string log;
  void Laid() override { log += "L"; }
  void Starved() override { log += "S"; }
  void Fired(const std::vector<std::shared_ptr<TBrick>>& bricks) override {
    log += "F" + std::to_string(bricks.size());
  }
};

TEST(CircleTest, TheStepReportsLaidStarvedAndFiredCircles) {
  TButtonFixture f;
  // 20 energy is enough for exactly two circles, which the steps below spend.
  f.field.iColorEnergy = 20;
  TEventLog events;
  struct Step {
    int x, y;
    bool down;
    const char* told;
  } steps[] = {
      {100, 100, true, "L"}, {110, 100, true, ""},   // too close: nothing laid or spent
      {200, 100, true, "L"}, {300, 100, true, "S"},  // no energy left where a circle fits
      {205, 100, true, ""},  {0, 0, false, "F2"},    // near a circle is no starving
      {0, 0, false, "F0"},
  };
  for (const Step& s : steps) {
    events.log.clear();
    // The log is cleared first so each step's reports are checked alone.
    CircleStep(f.field, s.x, s.y, s.down, events);
    EXPECT_EQ(events.log, s.told) << s.x << "," << s.y << (s.down ? " down" : " up");
  }
}
}  // namespace
