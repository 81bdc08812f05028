#pragma once
// What the benchmarks share: a back-end whose clock only moves when the frame
// timer waits (so no frame ever sleeps) and which can hand frames to the real
// window, the game set up in the build's bin folder, and an allocation count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "font.h"
#include "game.h"
#include "image_set.h"
#include "platform.h"

class TSdlBackend;

// Frames go to the real window when one is given, else nowhere.
class TBenchBackend : public TBackend {
 public:
  explicit TBenchBackend(TBackend* window = nullptr) : window_(window) {}
  void PumpEvents(TInput& input) override;
  std::int32_t Millisecs() override { return clock_; }
  void WaitUntil(std::int32_t deadline, TInput& input) override;
  void Present(const TCanvas& canvas) override;
  TDate LocalDate() override { return MachineLocalDate(); }
  void Play(int sound) override {
    if (window_) window_->Play(sound);
  }

 private:
  TBackend* window_;
  std::int32_t clock_ = 5000;
};

// The real window on $DISPLAY; null (and why) when there is none.
std::unique_ptr<TSdlBackend> OpenBenchWindow(std::string* error);
// Switches the window to fullscreen and waits until it covers the screen;
// false (and why) when it does not.
bool GoFullscreen(TSdlBackend& window, std::string* error);

struct TBrickPlace {
  std::int32_t x, y, r, g, b;
  std::string faction;
};

// The game's data folder (gfx/, Level/) in this build, made the current folder.
void EnterDataFolder();
const TImageSet& Images();
TFont* Font();

// The shipped level with the most bricks: its number and its bricks.
struct TLevelBricks {
  std::string name;  // "Level12", "Profi_Level12"
  std::vector<TBrickPlace> bricks;
};
const TLevelBricks& HeaviestLevel();

// Empties the brick list and fills it with the given bricks.
void SetBricks(TPlayfield& field, const std::vector<TBrickPlace>& bricks);

// Operator new calls and bytes since the program started.
std::uint64_t AllocCount();
std::uint64_t AllocBytes();
std::uint64_t LargestAlloc();
void ResetLargestAlloc();
