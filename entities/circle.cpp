/*
 * Lays aim circles while the mouse button is held and fires them as player bricks when it is
 * released. Each frame, CircleStep does one of two things. While the button is down, it tries a
 * circle at the mouse; Create adds that circle to the field's list and takes it back when another
 * lies too close, and energy is charged only for a kept one. Once the button is up, it fires the
 * volley through FireCircles and empties the list. Colours come from the selected buttons.
 */
#include "circle.h"

#include "brick.h"
#include "button.h"
#include "distance.h"

namespace {
constexpr float kDiscSize = 10;

// The spacing rule: a circle other than self within 37 pixels of the point.
bool CircleNear(TPlayfield& field, std::int32_t x, std::int32_t y, const TCircle* self) {
  // Distance truncates, so a circle 37.9 pixels away reads as 37 and counts as near.
  for (auto other : field.tlCircleList.ObjectEnumerator())
    if (other.get() != self && Distance(x, y, other->iX, other->iY) <= rules::kCircleTooClose)
      return true;
  return false;
}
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
  if (!CircleNear(*field_, iX, iY, this)) return 1;
  Destroy();
  return 0;
}

void TCircle::Destroy() {
  field_->tlCircleList.Remove(this);
}

std::vector<std::shared_ptr<TBrick>> FireCircles(TPlayfield& field) {
  std::vector<std::shared_ptr<TBrick>> fired;
  for (auto circle : field.tlCircleList.ObjectEnumerator()) {
    for (auto button : field.tlButtonList.ObjectEnumerator()) {
      if (button->iIsSelected != 1) continue;
      // One brick per circle and selected button, placed GraphicsHeight below the circle's point.
      fired.push_back(TBrick::Create(field, circle->iX,
                                     field.platform.GraphicsHeight() + circle->iY, button->iRed,
                                     button->iGreen, button->iBlue, field.tiBrickImage, kPlayer));
    }
  }
  return fired;
}

void CircleStep(TPlayfield& field, std::int32_t mx, std::int32_t my, bool button_down,
                TCircleEvents& events) {
  if (button_down) {
    if (field.iColorEnergy >= rules::kCircleCost) {
      auto circle = TCircle::Create(field, mx, my);
      // This gives 1 only when Create kept the circle, so energy is paid only then, e.g. 130 to
      // 120; a held mouse that does not move lays nothing more.
      if (circle->ProofDistance() == 1) {
        field.iColorEnergy -= rules::kCircleCost;
        events.Laid();
      }
    } else if (!CircleNear(field, mx, my, nullptr)) {
      events.Starved();
    }
    DrawCircles(field);
    return;
  }
  // Runs on every frame with the button up, so Fired may get an empty list.
  events.Fired(FireCircles(field));
  for (auto circle : field.tlCircleList.ObjectEnumerator()) circle->Destroy();
}

void CircleStep(TPlayfield& field, std::int32_t mx, std::int32_t my, bool button_down) {
  TCircleEvents none;
  CircleStep(field, mx, my, button_down, none);
}
