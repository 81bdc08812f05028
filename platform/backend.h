#pragma once
// What differs between the real window, the browser page, the offscreen
// back-end and any back-end to come. Every back-end honours each of these one-line duties.
#include <cstdint>
#include <string>

#include "local_date.h"
#include "sound.h"

class TCanvas;
class TInput;
struct TTouchLayout;

class TBackend {
 public:
  virtual ~TBackend() = default;

  // Hands every waiting event to input in arrival order and returns without blocking:
  // - keys as the codes of keys.h, letters by the layout and the rest by position
  //   (keys::LayoutKeyCode), without auto-repeat;
  // - typed text as Latin-1 characters, anything beyond Latin-1 dropped;
  // - the pointer in canvas pixels, unclamped, and still while a held left button drags it
  //   outside the window; the left and the right button, each apart, no other;
  // - losing or gaining focus as one FocusChanged; the window's close request as CloseRequested;
  // - the window minimised, or the page hidden, as Minimised with the clock reading it happened at;
  // - keys the back-end keeps for itself (such as a fullscreen toggle) never reach input.
  virtual void PumpEvents(TInput& input) = 0;
  // Milliseconds since a fixed start, a 32-bit counter that wraps; compare readings
  // only through Elapsed() of clock.h.
  virtual std::int32_t Millisecs() = 0;
  // Returns once the clock has reached deadline (at once if it has), taking in events meanwhile.
  virtual void WaitUntil(std::int32_t deadline, TInput& input) = 0;
  // Makes the screen show canvas exactly, and never changes the canvas:
  // - a canvas whose Id() differs from the one presented last is presented whole;
  // - so is every frame after the screen lost what it showed (new surface, resize, expose);
  // - otherwise presenting the rows that DamageRects() names is enough.
  virtual void Present(const TCanvas& canvas) = 0;
  // Takes the sounds that Play names by their index in the list; nothing where there is no sound.
  virtual void LoadSounds(const TSoundList&) {}
  // Starts a sound and returns at once; nothing where there is no sound or no such sound.
  virtual void Play(int) {}
  // Reads later touches by layout, until the next call; nothing where there is no touch screen.
  virtual void SetTouchLayout(const TTouchLayout&) {}
  // True where the player is taken to play by touch (a phone's page), false elsewhere.
  virtual bool TouchFirst() { return false; }
  // True in the browser's page, whose controls differ from the desktop's
  // (a level link's S, the editor's page, no F11 of the game's own).
  virtual bool InPage() { return false; }
  // The clipboard's text as UTF-8, empty when it holds none; empty where there is no clipboard.
  virtual std::string ClipboardText() { return {}; }
  // Puts UTF-8 text on the clipboard; nothing where there is no clipboard.
  virtual void SetClipboardText(const std::string&) {}
  // Told the help's lines ("keys\twhat", one a line) just before they are drawn over the
  // canvas, for a page that shows them itself; nothing elsewhere.
  virtual void HelpDrawn(const std::string&) {}
  // The player's local date now (the daily level's): the machine's, or the browser's.
  virtual TDate LocalDate() = 0;
};
