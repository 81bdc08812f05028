#pragma once
// The narrow layer through which the game reaches window, drawing, input,
// time and chance. Game code cannot tell which back-end is behind it.
#include <cstdint>
#include <optional>
#include <string>

#include "backend.h"
#include "canvas.h"
#include "image.h"
#include "input.h"
#include "random.h"
#include "touch_layout.h"

struct TMousePosition {
  int x, y;
};

enum class TFlipSync { kNow, kPaced };

class TPlatform {
 public:
  explicit TPlatform(TBackend& backend) : backend_(backend) {}

  // Graphics.
  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  int GraphicsWidth() const { return canvas_.Width(); }
  int GraphicsHeight() const { return canvas_.Height(); }
  void Cls() {
    if (drawing_) canvas_.Clear();
  }
  void SetColor(int r, int g, int b) { canvas_.SetColor(r, g, b); }
  void DrawImage(const TImage& image, float x, float y) {
    if (drawing_) canvas_.DrawImage(image, x, y);
  }
  void DrawOval(float x, float y, float w, float h) {
    if (drawing_) canvas_.DrawOval(x, y, w, h);
  }
  void DrawText(const std::string& utf8, float x, float y) {
    if (drawing_) canvas_.DrawText(utf8, x, y);
  }
  // Off: Cls, the Draw calls and Flip do nothing, for the steps of play a
  // late frame catches up on without showing them.
  void SetDrawing(bool on) { drawing_ = on; }
  bool Drawing() const { return drawing_; }
  // Frames a second of the game and its editor, and of a paced Flip.
  static constexpr int kFrameRate = 60;
  // Shows the frame: at once, or paced to one frame after the previous one.
  void Flip(TFlipSync sync);
  static constexpr std::int32_t kPacedFrameMs = 1000 / kFrameRate;

  // Input. A step takes in the waiting events once, at its start, and every
  // read in that step sees what this intake brought; nothing takes events in
  // mid-step, so one step never sees two different sets of them.
  TInput& TakeInput() {
    PumpEvents();
    return input_;
  }
  // The input as last taken in.
  TInput& Input() { return input_; }
  // Forgets all keyboard input, also what has not been taken in yet: for the
  // rules' own level prompt and loader, which run outside any step.
  void FlushKeys() {
    PumpEvents();
    input_.FlushKeys();
  }
  TMousePosition MousePosition() const { return {input_.MouseX(), input_.MouseY()}; }

  // Time and chance.
  std::int32_t Millisecs() { return backend_.Millisecs(); }
  void WaitUntil(std::int32_t deadline) { backend_.WaitUntil(deadline, input_); }
  TRandom& Random() { return random_; }

  // Sound: never waits, never fails. Play names a sound by its index in the list loaded.
  void LoadSounds(const TSoundList& sounds) { backend_.LoadSounds(sounds); }
  void Play(int sound) { backend_.Play(sound); }

  // What a touch means on the screen shown; the back-end hears only of changes.
  void SetTouchLayout(const TTouchLayout& layout);
  // Screens say "Tippen" where the player plays by touch.
  bool TouchFirst() { return backend_.TouchFirst(); }
  // The help names the page's controls there, the desktop's elsewhere.
  bool InPage() { return backend_.InPage(); }
  // The help's lines, as it is drawn (TBackend::HelpDrawn).
  void HelpDrawn(const std::string& lines) {
    if (drawing_) backend_.HelpDrawn(lines);
  }

  // The clipboard, as text: a level code passes through it.
  std::string ClipboardText() { return backend_.ClipboardText(); }
  void SetClipboardText(const std::string& text) { backend_.SetClipboardText(text); }
  TDate LocalDate() { return backend_.LocalDate(); }

 private:
  void PumpEvents() { backend_.PumpEvents(input_); }

  TBackend& backend_;
  TCanvas canvas_;
  TInput input_;
  TRandom random_;
  std::int32_t last_flip_ = 0;
  TTouchLayout touch_layout_;
  bool touch_layout_sent_ = false;
  bool drawing_ = true;
};
