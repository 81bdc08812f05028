#include "platform.h"

void TPlatform::Flip(int sync) {
  if (sync < 0) {
    // Default pacing: one sixtieth of a second per shown frame.
    // Unsigned arithmetic: stays right when the 32-bit clock wraps.
    const std::uint32_t deadline = std::uint32_t(last_flip_) + 1000 / 60;
    if (std::int32_t(deadline - std::uint32_t(Millisecs())) > 0) WaitUntil(std::int32_t(deadline));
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

bool TPlatform::AppTerminate() {
  PumpEvents();
  return input_.CloseRequest();
}
