#pragma once
// How a touch screen's touches become input, as the game says for the screen
// it shows: a back-end without a touch screen ignores it.
#include <vector>

// A box of canvas pixels whose touch presses a key instead of the pointer.
struct TTouchKey {
  int x, y, w, h;
  int key;  // a code of keys.h
  bool operator==(const TTouchKey&) const = default;
};

struct TTouchLayout {
  // A touch anywhere on the canvas presses this key; kPointer: touches outside the
  // boxes are the left button, held at the finger.
  static constexpr int kPointer = -1;
  int tap_key = kPointer;
  std::vector<TTouchKey> keys;
  bool operator==(const TTouchLayout&) const = default;
};
