#pragma once
// The H assists: each brick's mark (marks.h), a faint ring where each brick of
// a volley will arrive, and a flash where a Player brick was lost. They only
// watch and draw: play goes the same with them on or off, and with them off
// nothing of theirs is drawn at all.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas.h"
#include "circle.h"
#include "image_set.h"
#include "playfield.h"

class TBrick;

class TAssists : public TCircleEvents {
 public:
  TAssists(TPlatform& platform, const TImageSet& images) : platform_(platform), images_(images) {}

  bool on = false;

  // The circle step's volley: a ring where each brick will arrive.
  void Fired(const std::vector<std::shared_ptr<TBrick>>& bricks) override;
  // The brick pass's meetings: where a Player brick was lost, a flash.
  void Met(const TBrick& brick, bool hit, bool lost);
  // A playing frame begins: flashes age, rings whose bricks rose past them go.
  void Step();
  // Rings, flashes and marks, when on.
  void Draw(TPlayfield& field);
  // Only the marks, when on: for the start screen.
  void DrawMarks(TPlayfield& field);
  // The bricks are gone.
  void Forget();

  // Frames a flash lasts, and frames each of its two colours shows in turn.
  static constexpr int kFlashFrames = 24, kFlashBlink = 4;

 private:
  struct TRing {
    std::weak_ptr<const TBrick> brick;
    std::int32_t x, y;
    TRgb colour;
  };
  struct TFlash {
    std::int32_t x, y;
    TRgb lost, met;
    int age;
  };
  void DrawRing(std::int32_t x, std::int32_t y, TRgb colour);

  TPlatform& platform_;
  const TImageSet& images_;
  std::vector<TRing> rings_;
  std::vector<TFlash> flashes_;
};
