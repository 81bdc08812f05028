/*
 * Implements the bricks that live in the playfield's brick list: New and Create add each one at
 * its end, Destroy removes it, and every query walks that same list. Player bricks rise and Enemy
 * bricks fall by iSpeed per step. In Collide, a Player brick meets the first Enemy it touches:
 * equal colour checksums remove the Enemy, different ones remove the Player brick. SetAtPlace and
 * ProofDistance keep bricks from starting within kNearRange of one another.
 */
#include "brick.h"

#include "distance.h"

namespace {
constexpr std::int32_t kTouchRange = 36;  // centres further apart never touch
constexpr std::int32_t kNearRange = 40;   // for re-placing bricks that stand too close
constexpr int kMaxPlacementMoves = 5;
}  // namespace

std::shared_ptr<TBrick> TBrick::New(TPlayfield& field) {
  // A raw new, because the constructor is private and std::make_shared cannot reach it.
  std::shared_ptr<TBrick> brick(new TBrick(field));
  field.tlBrickList.AddLast(brick);
  return brick;
}

std::shared_ptr<TBrick> TBrick::Create(TPlayfield& field, std::int32_t iX, std::int32_t iY,
                                       std::int32_t ired, std::int32_t igreen, std::int32_t iblue,
                                       std::shared_ptr<const TImage> tiImage,
                                       std::string sFraction) {
  auto brick = New(field);
  brick->iX = iX;
  brick->iY = iY;
  brick->ired = ired;
  brick->igreen = igreen;
  brick->iblue = iblue;
  brick->tiImage = std::move(tiImage);
  brick->sFraction = std::move(sFraction);
  // Fixed at creation: changing the colour fields later leaves it as it is, and Collide compares
  // only this.
  brick->iChecksum = rules::ColourSum(ired, igreen, iblue);
  return brick;
}

void TBrick::Draw() {
  TPlatform& p = field_->platform;
  p.SetColor(ired, igreen, iblue);
  if (tiImage) p.DrawImage(*tiImage, float(iX), float(iY));
  p.SetColor(255, 255, 255);
}

// Wrapping steps: a level file may place a brick at the very ends of the
// int range.
void TBrick::Move() {
  // Example: iY of -2147483647 with iSpeed 3 wraps to 2147483646 instead of overflowing a signed
  // int.
  if (sFraction == kPlayer) iY = std::int32_t(std::uint32_t(iY) - std::uint32_t(iSpeed));
}

void TBrick::Fall() {
  if (sFraction == kEnemy) iY = std::int32_t(std::uint32_t(iY) + std::uint32_t(iSpeed));
}

void TBrick::Destroy() {
  field_->tlBrickList.Remove(this);
}

bool TBrick::Touches(const TBrick& other) const {
  // Distance() > kTouchRange without its square root: every brick of the list
  // passes here for every Player brick, every frame.
  const std::int64_t dx = std::int64_t(iX) - other.iX, dy = std::int64_t(iY) - other.iY;
  // kOutside is 37*37 = 1369. Example: dx 30, dy 20 gives 1300, so the image test runs; dx 30, dy
  // 22 gives 1384 and returns false here.
  constexpr std::int64_t kOutside = (kTouchRange + 1) * (kTouchRange + 1);
  if (dx > kTouchRange || dx < -kTouchRange || dy > kTouchRange || dy < -kTouchRange ||
      dx * dx + dy * dy >= kOutside)
    return false;
  // A brick without an image never touches anything.
  if (!tiImage || !other.tiImage) return false;
  return ImagesCollide(*tiImage, float(iX), float(iY), *other.tiImage, float(other.iX),
                       float(other.iY));
}

std::shared_ptr<TBrick> TBrick::FirstEnemyTouched() const {
  for (auto other : field_->tlBrickList.ObjectEnumerator())
    if (other.get() != this && Touches(*other) && other->sFraction == kEnemy) return other;
  return nullptr;
}

int TBrick::Collide() {
  if (sFraction != kPlayer) return 0;
  // The first Enemy brick touched decides, whatever lies behind it.
  const auto other = FirstEnemyTouched();
  if (!other) return 0;
  // Equal checksums: the Enemy goes and this brick stays. Different ones: this Player brick is
  // removed and 0 is returned as well.
  if (other->iChecksum == iChecksum) {
    other->Destroy();
    return 1;
  }
  Destroy();
  return 0;
}

int TBrick::BrickInRange() {
  for (auto other : field_->tlBrickList.ObjectEnumerator())
    if (other.get() != this && Distance(iX, iY, other->iX, other->iY) <= kNearRange) return 1;
  return 0;
}

void TBrick::ProofDistance() {
  for (auto other : field_->tlBrickList.ObjectEnumerator())
    if (other.get() != this && Distance(iX, iY, other->iX, other->iY) <= kNearRange) Destroy();
}

void TBrick::SetAtPlace() {
  TPlatform& p = field_->platform;
  int moves = 0;
  // Each crowded try draws a new random spot inside the field bounds. On the fifth move the brick
  // is removed instead, so at most four drawn spots are tested.
  while (BrickInRange() == 1) {
    ++moves;
    iX = p.Random().Rand(rules::kFieldMinX, rules::kFieldMaxX);
    iY = p.Random().Rand(rules::kFieldMinY, rules::kFieldMaxY);
    if (moves == kMaxPlacementMoves) {
      field_->tlBrickList.Remove(this);
      return;
    }
  }
}
