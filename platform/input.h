#pragma once
// Polled keyboard and mouse state, fed with events by a back-end.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "keys.h"

class TInput {
 public:
  // Events, as the back-ends deliver them.
  void KeyDown(int code, bool repeat);
  void KeyUp(int code);
  void TypeChar(int latin1);
  void MouseMove(int x, int y);
  void MouseButton(bool down);  // the left button
  void RightButton(bool down);
  void FocusChanged();
  void CloseRequested() { close_requested_ = true; }
  // The window was minimised, or the page hidden, at this clock reading.
  void Minimised(std::int32_t at) { minimised_ = at; }

  // Presses since the last read; reading resets the count.
  int KeyHit(int code);
  bool KeyDown(int code) const;
  // The modifiers (keys::kModControl, keys::kModShift) held at the last
  // press of code: a chord typed faster than a frame still reads whole.
  int PressModifiers(int code) const { return Valid(code) ? press_mods_[code] : 0; }
  // Next typed character (Latin-1), 0 when none waits.
  int GetChar();
  // Forgets every key count, held key and typed character.
  void FlushKeys();
  // Reads every key, typed character and click waiting: whether there was any.
  bool TakeAnyPress();
  int MouseX() const { return mouse_x_; }
  int MouseY() const { return mouse_y_; }
  bool MouseDown() const { return mouse_down_; }
  bool RightDown() const { return right_down_; }
  // Presses since the last read, so a click shorter than a frame still counts.
  int LeftPresses() { return std::exchange(left_presses_, 0); }
  int RightPresses() { return std::exchange(right_presses_, 0); }
  bool CloseRequest() const { return close_requested_; }
  // For a program that may refuse to close: reads the request and forgets it.
  bool TakeCloseRequest() { return std::exchange(close_requested_, false); }
  // When the window was last minimised, if it was since the last read.
  std::optional<std::int32_t> TakeMinimised() { return std::exchange(minimised_, std::nullopt); }

 private:
  static bool Valid(int code) { return code >= 0 && code < keys::kCount; }
  std::array<int, keys::kCount> hits_{};
  std::array<bool, keys::kCount> held_{};
  std::array<int, keys::kCount> press_mods_{};
  std::deque<int> chars_;
  int mouse_x_ = 0, mouse_y_ = 0;
  bool mouse_down_ = false, right_down_ = false;
  int left_presses_ = 0, right_presses_ = 0;
  bool close_requested_ = false;
  std::optional<std::int32_t> minimised_;
};
