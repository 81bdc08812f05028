#pragma once
#include <memory>
#include <string>
#include <vector>

#include "brick.h"
#include "headless.h"
#include "playfield.h"

// A playfield on the headless platform with a plain 32 x 18 white brick image.
struct TFieldFixture {
  THeadless h;
  TPlayfield field{h.platform};
  std::shared_ptr<TImage> brick_image = SolidImage(32, 18);

  TFieldFixture() { field.tiBrickImage = brick_image; }

  std::shared_ptr<TBrick> Brick(int x, int y, int r, int g, int b, const std::string& faction) {
    return TBrick::Create(field, x, y, r, g, b, brick_image, faction);
  }
  std::vector<TBrick*> Bricks() {
    std::vector<TBrick*> out;
    for (auto b : field.tlBrickList.ObjectEnumerator()) out.push_back(b.get());
    return out;
  }
};
