#include <gtest/gtest.h>

#include "headless.h"
#include "input.h"
#include "timer.h"

namespace {
TEST(InputTest, KeyHitsCountPressesAndReadingResets) {
  THeadless h;
  h.backend.PressKey(13);
  h.backend.PressKey(13);
  h.backend.KeyDown(49);
  h.backend.KeyDown(49, true);  // auto-repeat adds nothing
  h.backend.KeyDown(49);        // still held: no new press
  EXPECT_EQ(h.platform.TakeInput().KeyHit(13), 2);
  EXPECT_EQ(h.platform.TakeInput().KeyHit(13), 0);
  EXPECT_EQ(h.platform.TakeInput().KeyHit(49), 1);
  h.backend.KeyUp(49);
  h.backend.KeyDown(49);
  EXPECT_EQ(h.platform.TakeInput().KeyHit(49), 1);
}

TEST(InputTest, FlushForgetsCountsHeldKeysAndTypedCharacters) {
  THeadless h;
  h.backend.KeyDown(50);
  h.backend.TypeChar('7');
  h.platform.TakeInput().FlushKeys();
  EXPECT_EQ(h.platform.TakeInput().KeyHit(50), 0);
  EXPECT_EQ(h.platform.TakeInput().GetChar(), 0);
  EXPECT_FALSE(h.platform.Input().KeyDown(50));
  h.backend.KeyDown(50);  // no release seen, yet it counts again after a flush
  EXPECT_EQ(h.platform.TakeInput().KeyHit(50), 1);
}

TEST(InputTest, TypedCharactersQueueInOrder) {
  THeadless h;
  for (int c : {int('0'), 0xDC, int('x')}) h.backend.TypeChar(c);
  EXPECT_EQ(h.platform.TakeInput().GetChar(), '0');
  EXPECT_EQ(h.platform.TakeInput().GetChar(), 0xDC);
  EXPECT_EQ(h.platform.TakeInput().GetChar(), 'x');
  EXPECT_EQ(h.platform.TakeInput().GetChar(), 0);
}

TEST(InputTest, FocusChangeReleasesButtonAndClearsKeyCounts) {
  THeadless h;
  h.backend.MoveMouse(-20, 900);  // outside the window, not clamped
  h.backend.MouseButton(true);
  h.backend.PressKey(51);
  EXPECT_TRUE(h.platform.TakeInput().MouseDown());
  EXPECT_EQ(h.platform.TakeInput().MouseX(), -20);
  EXPECT_EQ(h.platform.TakeInput().MouseY(), 900);
  h.backend.FocusChange();
  EXPECT_FALSE(h.platform.TakeInput().MouseDown());
  EXPECT_EQ(h.platform.TakeInput().KeyHit(51), 0);
}

TEST(InputTest, CloseRequestStaysSet) {
  THeadless h;
  EXPECT_FALSE(h.platform.TakeInput().CloseRequest());
  h.backend.RequestClose();
  EXPECT_TRUE(h.platform.TakeInput().CloseRequest());
  EXPECT_TRUE(h.platform.TakeInput().CloseRequest());
}

TEST(TimerTest, TicksEvery16MsAndCoalescesPiledUpTicks) {
  THeadless h;
  h.backend.SetClock(1000);
  TTimer timer(h.platform, 60);
  EXPECT_EQ(timer.Period(), 16);
  timer.Wait();  // no tick yet: waits for the first one
  EXPECT_EQ(h.platform.Millisecs(), 1016);
  timer.Wait();
  EXPECT_EQ(h.platform.Millisecs(), 1032);
  h.backend.Advance(100);  // a long frame: six ticks pile up
  timer.Wait();            // returns at once and takes them all
  EXPECT_EQ(h.platform.Millisecs(), 1132);
  timer.Wait();  // the next one is waited for: no catch-up frames
  EXPECT_EQ(h.platform.Millisecs(), 1144);
}

// The browser's loop runs a frame only when Due(): as often as Wait would
// return at once, so a faster screen does not run more frames.
TEST(TimerTest, DueOnceATickHasComeSinceTheLastWait) {
  THeadless h;
  h.backend.SetClock(1000);
  TTimer timer(h.platform, 60);
  EXPECT_FALSE(timer.Due());
  h.backend.Advance(15);
  EXPECT_FALSE(timer.Due());
  h.backend.Advance(1);
  EXPECT_TRUE(timer.Due());
  timer.Wait();
  EXPECT_EQ(h.platform.Millisecs(), 1016);  // returned at once
  h.backend.Advance(7);                     // a 144 Hz screen's frame: no tick
  EXPECT_FALSE(timer.Due());
  h.backend.Advance(40);  // piled-up ticks make one frame due, not three
  EXPECT_TRUE(timer.Due());
  timer.Wait();
  EXPECT_FALSE(timer.Due());
}

TEST(TimerTest, WaitTakesInEvents) {
  THeadless h;
  TTimer timer(h.platform, 60);
  h.backend.MoveMouse(5, 6);
  timer.Wait();
  EXPECT_EQ(h.platform.Input().MouseX(), 5);
}
}  // namespace
