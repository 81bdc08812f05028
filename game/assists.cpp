/*
 * Keeps and draws the assists' rings and flashes from the events of the circle step and the brick
 * pass. Fired records each volley brick's circle point, Met turns a lost brick into a flash, and
 * Step, once per playing frame, ages flashes and drops rings. This bookkeeping runs even while the
 * assists are off; only drawing checks on.
 */
#include "assists.h"

#include <algorithm>

#include "brick.h"
#include "marks.h"

void TAssists::Fired(const std::vector<std::shared_ptr<TBrick>>& bricks) {
  const std::int32_t below = platform_.GraphicsHeight();
  // Subtracting the height that FireCircles added gives back the circle's point.
  for (const auto& brick : bricks)
    rings_.push_back(
        {brick, brick->iX, brick->iY - below, TRgb{brick->ired, brick->igreen, brick->iblue}});
}

void TAssists::Met(const TBrick& brick, bool /*hit*/, bool lost) {
  if (!lost) return;
  std::erase_if(rings_, [&](const TRing& ring) { return ring.brick.lock().get() == &brick; });
  const auto enemy = brick.FirstEnemyTouched();
  if (!enemy) return;
  flashes_.push_back({brick.iX, brick.iY, TRgb{brick.ired, brick.igreen, brick.iblue},
                      TRgb{enemy->ired, enemy->igreen, enemy->iblue}, 0});
}

void TAssists::Step() {
  for (TFlash& flash : flashes_) ++flash.age;
  std::erase_if(flashes_, [](const TFlash& f) { return f.age >= kFlashFrames; });
  // A ring goes once its brick has risen past it, or left the list otherwise.
  std::erase_if(rings_, [](const TRing& ring) {
    const auto brick = ring.brick.lock();
    return !brick || brick->iY <= ring.y;
  });
}

void TAssists::DrawRing(std::int32_t x, std::int32_t y, TRgb colour) {
  if (!images_.ring) return;
  platform_.SetColor(colour.r, colour.g, colour.b);
  platform_.DrawImage(*images_.ring, float(x), float(y));
  platform_.SetColor(255, 255, 255);
}

void TAssists::Draw(TPlayfield& field) {
  if (!on) return;
  // Faint: half the volley's colour, as the field behind is black.
  for (const TRing& ring : rings_)
    DrawRing(ring.x, ring.y, TRgb{ring.colour.r / 2, ring.colour.g / 2, ring.colour.b / 2});
  for (const TFlash& flash : flashes_)
    DrawRing(flash.x, flash.y, (flash.age / kFlashBlink) % 2 == 0 ? flash.lost : flash.met);
  DrawMarks(field);
}

void TAssists::DrawMarks(TPlayfield& field) {
  if (!on) return;
  for (auto brick : field.tlBrickList.ObjectEnumerator())
    DrawMark(platform_, images_.marks, brick->iX, brick->iY,
             TRgb{brick->ired, brick->igreen, brick->iblue});
}

void TAssists::Forget() {
  rings_.clear();
  flashes_.clear();
}
