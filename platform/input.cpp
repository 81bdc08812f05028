/*
 * Turns back-end events into counters and flags that the game polls. Presses accumulate until
 * read, held keys follow downs and ups, and typed characters queue. KeyHit, LeftPresses and
 * GetChar each return what arrived since the last read and clear it.
 */
#include "input.h"

void TInput::KeyDown(int code, bool repeat) {
  // A repeat, or a second down for a held key, adds no hit, so one physical press counts once.
  if (!Valid(code) || repeat || held_[code]) return;
  held_[code] = true;
  ++hits_[code];
  // Taken at the press: Ctrl then Z within one frame gives PressModifiers(Z) == kModControl even
  // if Ctrl is up when the frame reads it.
  press_mods_[code] =
      (held_[keys::kControl] ? keys::kModControl : 0) | (held_[keys::kShift] ? keys::kModShift : 0);
}

void TInput::KeyUp(int code) {
  if (Valid(code)) held_[code] = false;
}

void TInput::TypeChar(int latin1) {
  // A typing burst beyond this is noise; the game reads one character a frame.
  constexpr std::size_t kMaxQueued = 256;
  // Zero is refused because GetChar returns 0 for none.
  if (latin1 > 0 && latin1 < 256 && chars_.size() < kMaxQueued) chars_.push_back(latin1);
}

void TInput::MouseMove(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
}

void TInput::MouseButton(bool down) {
  // Only an up-to-down change counts, so a repeated down adds nothing.
  left_presses_ += down && !mouse_down_;
  mouse_down_ = down;
}

void TInput::RightButton(bool down) {
  right_presses_ += down && !right_down_;
  right_down_ = down;
}

void TInput::FocusChanged() {
  mouse_down_ = false;
  right_down_ = false;
  hits_.fill(0);
  // Key releases made in another window never reach us.
  held_.fill(false);
}

int TInput::KeyHit(int code) {
  if (!Valid(code)) return 0;
  int n = hits_[code];
  hits_[code] = 0;
  return n;
}

bool TInput::KeyDown(int code) const {
  return Valid(code) && held_[code];
}

int TInput::GetChar() {
  if (chars_.empty()) return 0;
  int c = chars_.front();
  chars_.pop_front();
  return c;
}

void TInput::FlushKeys() {
  hits_.fill(0);
  held_.fill(false);
  chars_.clear();
}

bool TInput::TakeAnyPress() {
  bool any = false;
  // any sits after || so every key's count is still read and cleared once a hit is found.
  for (int code = 0; code < keys::kCount; ++code) any = KeyHit(code) != 0 || any;
  while (GetChar() != 0) any = true;
  any = LeftPresses() > 0 || any;
  return RightPresses() > 0 || any;
}
