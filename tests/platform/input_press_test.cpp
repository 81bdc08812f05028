// Presses that come and go within one intake of events still count: the
// clicks of either button, and the modifiers held at a key's press.
#include <gtest/gtest.h>

#include "input.h"

namespace {

TEST(InputPressTest, ClicksShorterThanAFrameCountPerButton) {
  TInput in;
  in.MouseButton(true);
  in.MouseButton(false);
  in.MouseButton(true);
  in.RightButton(true);
  in.RightButton(true);  // no release between: one press
  EXPECT_EQ(in.LeftPresses(), 2);
  EXPECT_EQ(in.LeftPresses(), 0);
  EXPECT_TRUE(in.MouseDown());
  EXPECT_EQ(in.RightPresses(), 1);
  EXPECT_TRUE(in.RightDown());
  in.FocusChanged();
  EXPECT_FALSE(in.RightDown());
  EXPECT_FALSE(in.MouseDown());
}

TEST(InputPressTest, ModifiersAreThoseHeldAtThePress) {
  TInput in;
  const int s = keys::kLetterA + ('S' - 'A');
  in.KeyDown(keys::kControl, false);
  in.KeyDown(keys::kShift, false);
  in.KeyDown(s, false);
  in.KeyUp(s);
  in.KeyUp(keys::kShift);
  in.KeyUp(keys::kControl);
  EXPECT_EQ(in.KeyHit(s), 1);
  EXPECT_EQ(in.PressModifiers(s), keys::kModControl | keys::kModShift);
  in.KeyDown(s, false);
  EXPECT_EQ(in.PressModifiers(s), 0);
}

TEST(InputPressTest, CloseRequestTakenOnce) {
  TInput in;
  in.CloseRequested();
  EXPECT_TRUE(in.TakeCloseRequest());
  EXPECT_FALSE(in.TakeCloseRequest());
  EXPECT_FALSE(in.CloseRequest());
}

}  // namespace
