#include "platform.h"

#include "clock.h"

void TPlatform::Flip(TFlipSync sync) {
  if (!drawing_) return;
  if (sync == TFlipSync::kPaced) {
    const std::int32_t deadline = Later(last_flip_, kPacedFrameMs);
    if (Elapsed(Millisecs(), deadline) > 0) WaitUntil(deadline);
  }
  backend_.Present(canvas_);
  canvas_.ResetDamage();
  last_flip_ = Millisecs();
  PumpEvents();
}

int TPlatform::KeyHit(int code) {
  PumpEvents();
  return input_.KeyHit(code);
}

int TPlatform::GetChar() {
  PumpEvents();
  return input_.GetChar();
}

void TPlatform::FlushKeys() {
  PumpEvents();
  input_.FlushKeys();
}

TMousePosition TPlatform::MousePosition() {
  PumpEvents();
  return {input_.MouseX(), input_.MouseY()};
}

int TPlatform::MouseX() {
  PumpEvents();
  return input_.MouseX();
}

int TPlatform::MouseY() {
  PumpEvents();
  return input_.MouseY();
}

bool TPlatform::MouseDown() {
  PumpEvents();
  return input_.MouseDown();
}

std::optional<std::int32_t> TPlatform::Minimised() {
  PumpEvents();
  return input_.TakeMinimised();
}

bool TPlatform::AppTerminate() {
  PumpEvents();
  return input_.CloseRequest();
}

void TPlatform::SetTouchLayout(const TTouchLayout& layout) {
  if (touch_layout_sent_ && layout == touch_layout_) return;
  touch_layout_ = layout;
  touch_layout_sent_ = true;
  backend_.SetTouchLayout(layout);
}
