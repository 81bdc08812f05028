#pragma once
// Aim circles: laid out while the left button is held, fired as one volley
// of Player bricks when it is released.
#include <cstdint>
#include <memory>
#include <vector>

#include "playfield.h"

class TCircle {
 public:
  static std::shared_ptr<TCircle> New(TPlayfield& field);
  // Already gone from the list again when it lies too close to another circle.
  static std::shared_ptr<TCircle> Create(TPlayfield& field, std::int32_t x, std::int32_t y);
  // 1 when no other circle is within 37 pixels; otherwise removes this one and gives 0.
  int ProofDistance();
  void Destroy();

  std::int32_t iX = 0;
  std::int32_t iY = 0;
  std::int32_t ired = 0;
  std::int32_t igreen = 0;
  std::int32_t iblue = 0;

 private:
  explicit TCircle(TPlayfield& field) : field_(&field) {}
  TPlayfield* field_;
};

class TBrick;

// Told what a circle step did, for sound and the assists; the step never
// asks it anything.
class TCircleEvents {
 public:
  virtual ~TCircleEvents() = default;
  // A circle was laid and paid for.
  virtual void Laid() {}
  // The button is held where a circle would fit, with too little energy for it.
  virtual void Starved() {}
  // The button is up: the volley's bricks in list order, none without circles.
  virtual void Fired(const std::vector<std::shared_ptr<TBrick>>& /*bricks*/) {}
};

// The aim discs of every circle, in the selected button's colour.
void DrawCircles(TPlayfield& field);
// Every circle becomes a Player brick one graphics height below its point,
// in the colour of the selected button; the new bricks in list order. The
// circles stay.
std::vector<std::shared_ptr<TBrick>> FireCircles(TPlayfield& field);
// One playing frame's circle work, with the mouse as the frame read it.
void CircleStep(TPlayfield& field, std::int32_t mx, std::int32_t my, bool button_down,
                TCircleEvents& events);
void CircleStep(TPlayfield& field, std::int32_t mx, std::int32_t my, bool button_down);
