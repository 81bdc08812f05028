// Linked only into the tests' build of the page (CV_WEB_TEST_HOOKS): the
// browser tests start the game themselves and run it frame by frame on a
// clock they move. The page that `make web` builds has none of this.
#include <emscripten.h>

#include "button.h"
#include "web_app.h"

namespace {
// A page opened with ?hold waits for cv_start or cv_test_start, so a test can
// put its own level files in place first.
bool OpenedToHold() {
  return EM_ASM_INT({ return new URLSearchParams(location.search).has('hold') ? 1 : 0; }) != 0;
}
[[maybe_unused]] const bool kHold = (gWebWaitForTests = OpenedToHold());
}  // namespace

extern "C" {
// Starts the real loop later, after a test has put its own level files in place.
EMSCRIPTEN_KEEPALIVE void cv_start() {
  StartWebLoop();
}
// Starts the game on a clock that moves only when a test says so, with the bare rules that
// the native replays play.
EMSCRIPTEN_KEEPALIVE int cv_test_start(int clock) {
  WebApp().backend.UseManualClock(clock);
  return StartWebGame(true);
}
// A new game on the manual clock set back to start, in the same page: compiled code that
// the browser has already optimised is measured again without its warm-up.
EMSCRIPTEN_KEEPALIVE void cv_test_restart(int start) {
  TWebApp& app = WebApp();
  app.game.reset();
  app.backend.UseManualClock(start);
  app.game = std::make_unique<TGame>(app.platform, app.images);
}
EMSCRIPTEN_KEEPALIVE void cv_test_advance(int ms) {
  WebApp().backend.Advance(ms);
}
// One frame as TGame::Run runs it; 0 once the game has ended.
EMSCRIPTEN_KEEPALIVE int cv_test_frame() {
  TWebApp& app = WebApp();
  if (app.ended || app.game->Finished()) return 0;
  app.game->Frame();
  return 1;
}
// What a test checks between frames, by number: the state, the level, the energy,
// the bricks, the pointer's x and y, the aim circles, the selected button, paused.
EMSCRIPTEN_KEEPALIVE int cv_test_value(int what) {
  TWebApp& app = WebApp();
  TGame& game = *app.game;
  switch (what) {
    case 0:
      return int(game.iGameState);
    case 1:
      return game.iLevel;
    case 2:
      return game.field.iColorEnergy;
    case 3:
      return int(game.field.tlBrickList.Count());
    case 4:
      return app.platform.MouseX();
    case 5:
      return app.platform.MouseY();
    case 6:
      return int(game.field.tlCircleList.Count());
    case 8:
      return game.Paused() ? 1 : 0;
    default: {
      auto button = SelectedButton(game.field);
      return button ? button->Number : 0;
    }
  }
}
// Milliseconds spent presenting so far, to tell the game's own work from the page's.
EMSCRIPTEN_KEEPALIVE double cv_test_present_ms() {
  return WebApp().backend.PresentMs();
}
}
