// Linked only into the tests' build of the page (CV_WEB_TEST_HOOKS): the
// browser tests start the game themselves and run it frame by frame on a
// clock they move. The page that `make web` builds has none of this.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "button.h"
#include "clock.h"
#include "game_state.h"
#include "level_proof.h"
#include "web_app.h"

// In test_calls.js.
extern "C" int cv_test_opened_to_hold();

namespace {
// The page's back-end, with a clock that a test can hold: once held, it stands
// until Advance or a wait moves it.
class TTestBackend : public TWebBackend {
 public:
  void Hold(std::int32_t start) {
    held_ = true;
    clock_ = start;
  }
  void Advance(std::int32_t ms) { clock_ = Later(clock_, ms); }

  std::int32_t Millisecs() override { return held_ ? clock_ : TWebBackend::Millisecs(); }
  void WaitUntil(std::int32_t deadline, TInput& input) override {
    if (!held_) return TWebBackend::WaitUntil(deadline, input);
    PumpEvents(input);
    if (Elapsed(clock_, deadline) > 0) clock_ = deadline;
  }

 protected:
  std::int32_t ClockAt(std::int32_t page_ms) override { return held_ ? clock_ : page_ms; }

 private:
  bool held_ = false;
  std::int32_t clock_ = 0;
};

TTestBackend& Backend() {
  static TTestBackend* backend = new TTestBackend;  // lives as long as the page
  return *backend;
}
[[maybe_unused]] const bool kInstalled = (gWebTestBackend = &Backend()) != nullptr;

// A page opened with ?hold waits for cv_start or cv_test_start, so a test can
// put its own level files in place first.
[[maybe_unused]] const bool kHold = (gWebWaitForTests = cv_test_opened_to_hold() != 0);
}  // namespace

extern "C" {
// Starts the real loop later, after a test has put its own level files in place.
EMSCRIPTEN_KEEPALIVE void cv_start() {
  StartWebLoop();
}
// Starts the game on a clock that moves only when a test says so, with the bare rules that
// the native replays play.
EMSCRIPTEN_KEEPALIVE int cv_test_start(int clock) {
  Backend().Hold(clock);
  return StartWebGame(true);
}
// A new game on the manual clock set back to start, in the same page: compiled code that
// the browser has already optimised is measured again without its warm-up.
EMSCRIPTEN_KEEPALIVE void cv_test_restart(int start) {
  TWebApp& app = WebApp();
  app.game.reset();
  Backend().Hold(start);
  app.game = std::make_unique<TGame>(app.platform, app.images);
}
EMSCRIPTEN_KEEPALIVE void cv_test_advance(int ms) {
  Backend().Advance(ms);
}
// One frame as TGame::Run runs it; 0 once the game has ended.
EMSCRIPTEN_KEEPALIVE int cv_test_frame() {
  TWebApp& app = WebApp();
  if (app.ended || app.game->Finished()) return 0;
  app.game->Frame();
  return 1;
}
// The state by its name in replays (GameStateName), which tests compare with.
EMSCRIPTEN_KEEPALIVE const char* cv_test_state() {
  static std::string name;
  name = GameStateName(WebApp().game->iGameState);
  return name.c_str();
}
// The name of the level set shown, in German.
EMSCRIPTEN_KEEPALIVE const char* cv_test_set() {
  static std::string name;
  name = WebApp().game->CurrentSet().name;
  return name.c_str();
}
// What a test checks between frames, by name; an unknown name aborts the page.
EMSCRIPTEN_KEEPALIVE int cv_test_value(const char* what) {
  TWebApp& app = WebApp();
  TGame& game = *app.game;
  const auto is = [what](const char* name) { return std::strcmp(what, name) == 0; };
  if (is("level")) return game.iLevel;
  if (is("energy")) return game.field.iColorEnergy;
  if (is("bricks")) return int(game.field.tlBrickList.Count());
  if (is("mouseX")) return app.platform.Input().MouseX();
  if (is("mouseY")) return app.platform.Input().MouseY();
  if (is("circles")) return int(game.field.tlCircleList.Count());
  if (is("paused")) return game.Paused() ? 1 : 0;
  if (is("selected")) {
    auto button = SelectedButton(game.field);
    return button ? button->Number : 0;
  }
  std::abort();
}
// Milliseconds the page takes to make the generated level of seed at difficulty, its proof
// included, or -1 when no candidate was cleared (a figure of browser_test.mjs).
EMSCRIPTEN_KEEPALIVE double cv_test_generate_ms(double seed, int difficulty) {
  const double start = emscripten_get_now();
  const TGeneratedLevel level = GenerateLevel(WebApp().images, std::uint64_t(seed), difficulty);
  const double ms = emscripten_get_now() - start;
  return level.proof.cleared ? ms : -1;
}
// Milliseconds spent presenting so far, to tell the game's own work from the page's.
EMSCRIPTEN_KEEPALIVE double cv_test_present_ms() {
  return WebApp().backend.PresentMs();
}
}
