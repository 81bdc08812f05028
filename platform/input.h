#pragma once
// Polled keyboard and mouse state, fed with events by a back-end.
#include <array>
#include <cstdint>
#include <deque>

#include "keys.h"

class TInput {
 public:
  // Events, as the back-ends deliver them.
  void KeyDown(int code, bool repeat);
  void KeyUp(int code);
  void TypeChar(int latin1);
  void MouseMove(int x, int y);
  void MouseButton(bool down);
  void FocusChanged();
  void CloseRequested() { close_requested_ = true; }

  // Presses since the last read; reading resets the count.
  int KeyHit(int code);
  bool KeyDown(int code) const;
  // Next typed character (Latin-1), 0 when none waits.
  int GetChar();
  // Forgets every key count, held key and typed character.
  void FlushKeys();
  int MouseX() const { return mouse_x_; }
  int MouseY() const { return mouse_y_; }
  bool MouseDown() const { return mouse_down_; }
  bool CloseRequest() const { return close_requested_; }

 private:
  static bool Valid(int code) { return code >= 0 && code < keys::kCount; }
  std::array<int, keys::kCount> hits_{};
  std::array<bool, keys::kCount> held_{};
  std::deque<int> chars_;
  int mouse_x_ = 0, mouse_y_ = 0;
  bool mouse_down_ = false;
  bool close_requested_ = false;
};
