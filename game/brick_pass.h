#pragma once
// The brick pass of a playing frame, shared by the game and its benchmark.
#include "brick.h"
#include "playfield.h"
#include "rules.h"

struct TBrickPassResult {
  int enemies = 0;               // Enemy bricks met, before the level-cleared test
  bool enemyPastBottom = false;  // the game is lost
};

// For every brick in list order: fall once countdownOver() says so (asked
// afresh for each brick, as the clock may move during the pass), move, draw,
// collide with the refund capped at the maximum, leave at the top edge, and
// count the enemies and whether one fell past the bottom edge.
template <typename CountdownOver>
TBrickPassResult BrickPass(TPlayfield& field, CountdownOver&& countdownOver) {
  TBrickPassResult result;
  const int bottom = field.platform.GraphicsHeight();
  for (auto brick : field.tlBrickList.ObjectEnumerator()) {
    if (countdownOver()) brick->Fall();
    brick->Move();
    brick->Draw();
    if (brick->Collide() == 1) field.iColorEnergy += rules::kEnergyPerHit;
    if (field.iColorEnergy > rules::kMaxColorEnergy) field.iColorEnergy = rules::kMaxColorEnergy;
    if (brick->iY < 0) brick->Destroy();
    if (brick->sFraction == kEnemy) {
      ++result.enemies;
      if (brick->iY > bottom) result.enemyPastBottom = true;
    }
  }
  return result;
}
