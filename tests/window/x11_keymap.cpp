// Apart from the tests: Xlib's macros (Status, None, Bool) clash with their names.
#include "x11_keymap.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

bool GiveYAndZEachOthersPlace(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  KeySym y_keys[] = {XK_y, XK_Y}, z_keys[] = {XK_z, XK_Z};
  const KeyCode at_y = XKeysymToKeycode(x, XK_y), at_z = XKeysymToKeycode(x, XK_z);
  XChangeKeyboardMapping(x, at_y, 2, z_keys, 1);
  XChangeKeyboardMapping(x, at_z, 2, y_keys, 1);
  XSync(x, False);
  const bool swapped =
      at_y != at_z && XKeysymToKeycode(x, XK_z) == at_y && XKeysymToKeycode(x, XK_y) == at_z;
  XCloseDisplay(x);
  return swapped;
}
