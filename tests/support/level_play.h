#pragma once
// A short scripted game on whatever level 1 holds: the start screen, Enter, a
// drag along the top and its volley, then the countdown running out and the
// enemies falling; then a restart whose countdown is over at once. Shared by
// the fuzz target and the test that replays its kept inputs.
#include "game.h"
#include "headless_backend.h"
#include "rules.h"

inline void PlayLevelBriefly(TGame& game, THeadlessBackend& backend) {
  auto frames = [&game](int n) {
    for (int i = 0; i < n && !game.Finished(); ++i) game.Frame();
  };
  frames(2);
  backend.PressKey(rules::kStartKey);
  frames(1);
  backend.MouseButton(true);
  for (int x = 40; x < 1000; x += 80) {
    backend.MoveMouse(x, 10);
    frames(1);
  }
  backend.MouseButton(false);
  frames(60);
  backend.Advance(61000);
  frames(30);
  // Once more from the start screen, with the countdown over before the
  // first playing frame, so the bricks fall from wherever they were loaded.
  backend.PressKey(rules::kStartKey);
  frames(2);
  backend.PressKey(rules::kStartKey);
  frames(1);
  backend.Advance(61000);
  frames(3);
}
