#pragma once
// The real window: SDL2 events in, the canvas presented whole, sound out.
#include <memory>
#include <string>

#include "backend.h"

class TSdlBackend : public TBackend {
 public:
  // Opens a windowed drawing area of the given size; null plus a reason when
  // there is no display or the window cannot be made.
  static std::unique_ptr<TSdlBackend> Open(int width, int height, const std::string& title,
                                           std::string* error);
  ~TSdlBackend() override;

  void PumpEvents(TInput& input) override;
  std::int32_t Millisecs() override;
  void WaitUntil(std::int32_t deadline, TInput& input) override;
  void Present(const TCanvas& canvas) override;
  void Play(TEffect effect) override;

  struct TImpl;

 private:
  explicit TSdlBackend(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
};
