#pragma once
// A back-end without a window, for programs that draw frames to keep them
// (the level tool's render): no events come in, the clock moves only when
// told to (or a wait reaches its deadline), and frames stay on the canvas.
#include <cstdint>
#include <optional>

#include "backend.h"
#include "clock.h"

class TOffscreenBackend : public TBackend {
 public:
  void Advance(std::int32_t ms) { clock_ = Later(clock_, ms); }
  void SetClock(std::int32_t ms) { clock_ = ms; }
  std::int64_t FramesPresented() const { return frames_; }
  // The date LocalDate() gives from now on; without one, the machine's.
  void SetLocalDate(const TDate& date) { date_ = date; }

  void PumpEvents(TInput&) override {}
  std::int32_t Millisecs() override { return clock_; }
  void WaitUntil(std::int32_t deadline, TInput& input) override;
  void Present(const TCanvas&) override { ++frames_; }
  TDate LocalDate() override { return date_ ? *date_ : MachineLocalDate(); }

 private:
  std::int32_t clock_ = 0;
  std::int64_t frames_ = 0;
  std::optional<TDate> date_;
};
