#pragma once
// The brick pass of a playing frame, shared by the game and its benchmark.
#include "brick.h"
#include "playfield.h"
#include "rules.h"

struct TBrickPassResult {
  int enemies = 0;                 // Enemy bricks met, before the level-cleared test
  bool enemy_past_bottom = false;  // the game is lost
};

// Told what the pass sees, for sound; the pass never asks it anything.
struct TNoBrickEvents {
  void Fell(const TBrick&) {}
  // Whether the brick destroyed an Enemy brick, and whether the list lost a
  // brick without that (the brick itself, met by a wrong colour).
  void Met(const TBrick&, bool /*hit*/, bool /*lost*/) {}
};

// For every brick in list order: fall once countdown_over() says so (asked
// afresh for each brick, as the clock may move during the pass), move, draw,
// collide with the refund capped at the maximum, leave at the top edge, and
// count the enemies and whether one fell past the bottom edge.
template <typename CountdownOver, typename Events = TNoBrickEvents>
TBrickPassResult BrickPass(TPlayfield& field, CountdownOver&& countdown_over,
                           Events&& events = Events{}) {
  TBrickPassResult result;
  const int bottom = field.platform.GraphicsHeight();
  for (auto brick : field.tlBrickList.ObjectEnumerator()) {
    if (countdown_over()) {
      brick->Fall();
      events.Fell(*brick);
    }
    brick->Move();
    brick->Draw();
    const std::size_t before = field.tlBrickList.Count();
    const bool hit = brick->Collide() == 1;
    if (hit) field.iColorEnergy += rules::kEnergyPerHit;
    events.Met(*brick, hit, !hit && field.tlBrickList.Count() < before);
    if (field.iColorEnergy > rules::kMaxColorEnergy) field.iColorEnergy = rules::kMaxColorEnergy;
    if (brick->iY < 0) brick->Destroy();
    if (brick->sFraction == kEnemy) {
      ++result.enemies;
      if (brick->iY > bottom) result.enemy_past_bottom = true;
    }
  }
  return result;
}
