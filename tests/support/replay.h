#pragma once
// Replays: a small text file of per-frame input and clock steps, played
// through the real game on the headless back-end. A bug reported as a replay
// can be kept as a regression test.
//
//   # comment
//   frame [xN] [wait MS] [mouse X Y] [down] [up] [key K] [type CHAR] [focus] [minimise] [close]
//   expect [state S] [level N] [energy N] [bricks N] [enemies N] [circles N] [selected N]
//   [paused 0|1] [finished]
//
// Each `frame` line sets up its events and runs one frame (xN: N frames);
// `wait` moves the clock on before the frame (the timer adds its own 16 ms).
// `expect` lines check the game between frames. A key K is a key code or
// enter, escape, p (pause), h (assists), or 1..3 for a digit key; a state S is its number or start,
// playing, next or lost.
#include <string>
#include <vector>

#include "game.h"
#include "headless_backend.h"

struct TReplayResult {
  bool ok = true;
  int frames = 0;
  std::vector<std::string> failures;  // "line N: ..." for every failed check or bad line
};

TReplayResult RunReplay(TGame& game, THeadlessBackend& backend, const std::string& text);
