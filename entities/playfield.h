#pragma once
// What the entities share: the three entity lists, the colour energy, the
// brick image and the platform they draw on.
#include <array>
#include <cstdint>
#include <memory>

#include "image.h"
#include "list.h"
#include "platform.h"
#include "rules.h"

class TBrick;
class TCircle;
class TButton;

struct TPlayfield {
  explicit TPlayfield(TPlatform& p) : platform(p) {}
  TPlayfield(const TPlayfield&) = delete;
  TPlayfield& operator=(const TPlayfield&) = delete;

  TPlatform& platform;
  TList<TCircle> tlCircleList;
  TList<TBrick> tlBrickList;
  TList<TButton> tlButtonList;
  std::shared_ptr<const TImage> tiBrickImage;
  std::shared_ptr<TButton> tbButton1, tbButton2, tbButton3;
  // In the order of rules::kButtons; null before CreateButtons.
  std::array<TButton*, 3> Buttons() const {
    return {tbButton1.get(), tbButton2.get(), tbButton3.get()};
  }
  std::int32_t iColorEnergy = rules::kMaxColorEnergy;
};
