#include "circle.h"

#include "brick.h"
#include "button.h"
#include "distance.h"

namespace {
constexpr float kDiscSize = 10;
}  // namespace

void DrawCircles(TPlayfield& field) {
  TPlatform& p = field.platform;
  for (auto circle : field.tlCircleList.ObjectEnumerator()) {
    for (auto button : field.tlButtonList.ObjectEnumerator()) {
      if (button->iIsSelected != 1) continue;
      p.SetColor(button->iRed, button->iGreen, button->iBlue);
      p.DrawOval(float(circle->iX), float(circle->iY), kDiscSize, kDiscSize);
      p.SetColor(255, 255, 255);
    }
  }
}

std::shared_ptr<TCircle> TCircle::New(TPlayfield& field) {
  std::shared_ptr<TCircle> circle(new TCircle(field));
  field.tlCircleList.AddLast(circle);
  return circle;
}

std::shared_ptr<TCircle> TCircle::Create(TPlayfield& field, std::int32_t x, std::int32_t y) {
  auto circle = New(field);
  circle->iX = x;
  circle->iY = y;
  circle->ProofDistance();
  return circle;
}

int TCircle::ProofDistance() {
  int neighbours = 0;
  for (auto other : field_->tlCircleList.ObjectEnumerator()) {
    if (other.get() == this) continue;
    if (Distance(iX, iY, other->iX, other->iY) <= rules::kCircleTooClose) {
      Destroy();
      ++neighbours;
    }
  }
  return neighbours == 0 ? 1 : 0;
}

void TCircle::Destroy() {
  field_->tlCircleList.Remove(this);
}

void FireCircles(TPlayfield& field) {
  for (auto circle : field.tlCircleList.ObjectEnumerator()) {
    for (auto button : field.tlButtonList.ObjectEnumerator()) {
      if (button->iIsSelected != 1) continue;
      TBrick::Create(field, circle->iX, field.platform.GraphicsHeight() + circle->iY, button->iRed,
                     button->iGreen, button->iBlue, field.tiBrickImage, kPlayer);
    }
  }
}

void CircleStep(TPlayfield& field, std::int32_t mx, std::int32_t my, bool buttonDown) {
  if (buttonDown) {
    if (field.iColorEnergy >= rules::kCircleCost) {
      auto circle = TCircle::Create(field, mx, my);
      if (circle->ProofDistance() == 1) field.iColorEnergy -= rules::kCircleCost;
    }
    DrawCircles(field);
    return;
  }
  FireCircles(field);
  for (auto circle : field.tlCircleList.ObjectEnumerator()) circle->Destroy();
}
