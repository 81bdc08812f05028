#pragma once
// A brick: an Enemy hangs in the field until the countdown ends, a Player
// brick rises from below and meets the first Enemy brick it touches.
#include <cstdint>
#include <memory>
#include <string>

#include "image.h"
#include "playfield.h"

inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kEnemy = "Enemy";

class TBrick {
 public:
  // A blank brick, already at the end of the brick list.
  static std::shared_ptr<TBrick> New(TPlayfield& field);
  static std::shared_ptr<TBrick> Create(TPlayfield& field, std::int32_t iX, std::int32_t iY,
                                        std::int32_t ired, std::int32_t igreen, std::int32_t iblue,
                                        std::shared_ptr<const TImage> tiImage,
                                        std::string sFraction);

  void ProofDistance();
  void Draw();
  // 1 when this brick destroyed an Enemy brick, else 0.
  int Collide();
  // The Enemy brick that decides this one's Collide: the first in list order it touches.
  std::shared_ptr<TBrick> FirstEnemyTouched() const;
  void SetAtPlace();
  int BrickInRange();
  void Move();
  void Fall();
  void Destroy();

  std::int32_t iX = 0;
  std::int32_t iY = 0;
  std::int32_t ired = 0;
  std::int32_t igreen = 0;
  std::int32_t iblue = 0;
  std::int32_t iChecksum = 0;
  std::string sFraction;
  std::shared_ptr<const TImage> tiImage;
  std::int32_t iSpeed = 3;

 private:
  explicit TBrick(TPlayfield& field) : field_(&field) {}
  bool Touches(const TBrick& other) const;
  TPlayfield* field_;
};
