#pragma once
// The real window: SDL2 events in, the canvas presented scaled to fit it,
// sound out. F11 and Alt+Enter toggle fullscreen, M mutes; none reaches the game.
#include <memory>
#include <string>

#include "backend.h"

struct TImage;

class TSdlBackend : public TBackend {
 public:
  // Opens a resizable windowed drawing area of the given (the canvas's) size, never made smaller
  // than half that; null plus a reason
  // when there is no display or the window cannot be made.
  static std::unique_ptr<TSdlBackend> Open(int width, int height, const std::string& title,
                                           std::string* error);
  ~TSdlBackend() override;

  void PumpEvents(TInput& input) override;
  std::int32_t Millisecs() override;
  void WaitUntil(std::int32_t deadline, TInput& input) override;
  void Present(const TCanvas& canvas) override;
  // Opens the audio device; without one the game plays silently.
  void LoadSounds(const TSoundList& sounds) override;
  void Play(int sound) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  TDate LocalDate() override { return MachineLocalDate(); }
  // Shows the image as the window's icon; an empty image changes nothing.
  void SetIcon(const TImage& image);
  // Switches between the window and desktop fullscreen, as F11 does.
  void ToggleFullscreen();

  struct TImpl;

 private:
  explicit TSdlBackend(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
};
